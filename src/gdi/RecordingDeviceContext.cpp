#include "RecordingDeviceContext.h"

void RecordingDeviceContext::DrawFill(const GRect& deviceRect, const QColor& color)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::Fill;
    op.device = deviceRect;
    op.logical = DPtoLP(deviceRect);
    op.color = color;
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::DrawFills(const std::vector<GRect>& deviceRects, const QColor& color)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::Fills;
    op.rects = deviceRects;
    op.color = color;
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin,
                                             double scaleX, double scaleY)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::PatternFill;
    op.device = deviceRect;
    op.logical = DPtoLP(deviceRect);
    op.picture = pattern;
    op.brushOrigin = brushOrigin;
    op.scaleX = scaleX;
    op.scaleY = scaleY;
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::Line;
    op.deviceFrom = a;
    op.deviceTo = b;
    op.logicalFrom = DPtoLP(a);
    op.logicalTo = DPtoLP(b);
    op.color = color;
    op.widthPixels = widthPixels;
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                                        const QColor& color, bool cellRoutine)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::Text;
    op.device = deviceRect;
    op.logical = DPtoLP(deviceRect);
    op.text = text;
    op.flags = flags;
    op.font = font;
    op.color = color;
    op.cellRoutine = cellRoutine;
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source)
{
    RecordedOp op;
    op.kind = RecordedOp::Kind::Picture;
    op.device = deviceTarget;
    op.logical = DPtoLP(deviceTarget);
    op.picture = picture;
    op.source = source;
    ops_.push_back(std::move(op));
}

void RecordingDeviceContext::Replay(const std::vector<RecordedOp>& ops, DeviceContext& target)
{
    for (const RecordedOp& op : ops) {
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
    }
}
