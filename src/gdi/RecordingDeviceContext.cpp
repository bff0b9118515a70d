/*
 * Each drawing primitive is stored as a RecordedOp appended to ops_, in call order. Rectangles and
 * points are kept both in device pixels and converted back through DPtoLP at the time of the call.
 * Fills are the exception and keep only their device rectangles. Replay walks any such list in
 * order and hands the calls to a target. Consecutive Fills of one colour, or Texts sharing colour,
 * flags, font and cellRoutine, go over as a single batched call; everything else goes to its own
 * primitive.
 */
#include "RecordingDeviceContext.h"

void RecordingDeviceContext::DrawFill(const GRect& deviceRect, const QColor& color)
{
    RecordedOp& op = ops_.emplace_back();
    op.kind = RecordedOp::Kind::Fill;
    op.device = deviceRect;
    op.logical = DPtoLP(deviceRect);
    op.color = color;
}

void RecordingDeviceContext::DrawFills(const std::vector<GRect>& deviceRects, const QColor& color)
{
    // Fills keeps no logical rectangle, only the device rectangles and the colour that SameRun
    // compares.
    RecordedOp& op = ops_.emplace_back();
    op.kind = RecordedOp::Kind::Fills;
    op.rects = deviceRects;
    op.color = color;
}

void RecordingDeviceContext::DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin,
                                             double scaleX, double scaleY)
{
    RecordedOp& op = ops_.emplace_back();
    op.kind = RecordedOp::Kind::PatternFill;
    op.device = deviceRect;
    op.logical = DPtoLP(deviceRect);
    op.picture = pattern;
    op.brushOrigin = brushOrigin;
    op.scaleX = scaleX;
    op.scaleY = scaleY;
}

void RecordingDeviceContext::DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels)
{
    RecordedOp& op = ops_.emplace_back();
    op.kind = RecordedOp::Kind::Line;
    op.deviceFrom = a;
    op.deviceTo = b;
    op.logicalFrom = DPtoLP(a);
    op.logicalTo = DPtoLP(b);
    op.color = color;
    op.widthPixels = widthPixels;
}

void RecordingDeviceContext::DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                                        const QColor& color, bool cellRoutine)
{
    RecordedOp& op = ops_.emplace_back();
    op.kind = RecordedOp::Kind::Text;
    op.device = deviceRect;
    op.logical = DPtoLP(deviceRect);
    op.text = text;
    op.flags = flags;
    op.font = font;
    op.color = color;
    op.cellRoutine = cellRoutine;
}

void RecordingDeviceContext::DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source)
{
    RecordedOp& op = ops_.emplace_back();
    op.kind = RecordedOp::Kind::Picture;
    op.device = deviceTarget;
    op.logical = DPtoLP(deviceTarget);
    op.picture = picture;
    op.source = source;
}

namespace {

// Calls that may go to the device as one run with op: fills of its colour, texts in its
// font, colour and flags.
bool SameRun(const RecordedOp& op, const RecordedOp& next)
{
    // Kind and colour must match first. Fills then need nothing more, while Text also needs equal
    // flags, cellRoutine and font. Any other kind falls through to false, so Fill, Line,
    // PatternFill and Picture calls are never grouped.
    if (next.kind != op.kind || next.color != op.color)
        return false;
    if (op.kind == RecordedOp::Kind::Fills)
        return true;
    return op.kind == RecordedOp::Kind::Text && next.flags == op.flags && next.cellRoutine == op.cellRoutine
           && next.font == op.font;
}

} // namespace

void RecordingDeviceContext::Replay(const std::vector<RecordedOp>& ops, DeviceContext& target)
{
    // A page of labels is a run of symbols and a run of captions: each run goes over as one
    // call, so that the device sets itself up once for it, not once a label.
    std::vector<const std::vector<GRect>*> fillSets;
    std::vector<DeviceContext::PlacedText> texts;
    for (size_t i = 0; i < ops.size();) {
        const RecordedOp& op = ops[i];
        size_t end = i + 1;
        // Only Fills and Text look ahead; for other kinds end stays i + 1. For example, Fills red,
        // Fills red, Fills blue gives end = i + 2 for the first op: two sets go to DrawFillSets,
        // and the blue one alone goes to DrawFills.
        if (op.kind == RecordedOp::Kind::Fills || op.kind == RecordedOp::Kind::Text)
            while (end < ops.size() && SameRun(op, ops[end]))
                ++end;
        if (end - i > 1 && op.kind == RecordedOp::Kind::Fills) {
            // fillSets is reused from run to run and holds pointers into ops, so ops must not
            // change while the target draws.
            fillSets.clear();
            for (size_t k = i; k < end; ++k)
                fillSets.push_back(&ops[k].rects);
            target.DrawFillSets(fillSets, op.color);
            i = end;
            continue;
        }
        if (end - i > 1) {
            texts.clear();
            for (size_t k = i; k < end; ++k)
                texts.push_back({&ops[k].text, ops[k].device});
            target.DrawTextsAt(texts, op.flags, op.font, op.color, op.cellRoutine);
            i = end;
            continue;
        }
        // A run of one goes to the single primitive, so a target without batching support still
        // sees the same calls.
        switch (op.kind) {
        case RecordedOp::Kind::Fill: target.DrawFill(op.device, op.color); break;
        case RecordedOp::Kind::Fills: target.DrawFills(op.rects, op.color); break;
        case RecordedOp::Kind::PatternFill:
            target.DrawPatternFill(op.device, op.picture, op.brushOrigin, op.scaleX, op.scaleY);
            break;
        case RecordedOp::Kind::Line: target.DrawLine(op.deviceFrom, op.deviceTo, op.color, op.widthPixels); break;
        case RecordedOp::Kind::Text:
            target.DrawTextAt(op.text, op.device, op.flags, op.font, op.color, op.cellRoutine);
            break;
        case RecordedOp::Kind::Picture: target.DrawPicture(op.device, op.picture, op.source); break;
        }
        ++i;
    }
}
