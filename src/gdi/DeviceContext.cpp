/*
 * Implements the device context declared in the header as a stack of heap-allocated states, whose
 * top is the current one, together with integer mapping from logical to device coordinates. The
 * logical drawing operations read that state and pass device-pixel work to the virtual Draw*
 * hooks. Every conversion goes through MulDivRounded, Scale and Map, so results round as GDI's do
 * and end clamped within ±kCoordinateLimit. SaveDC copies the top state, RestoreDC pops back to a
 * level, and setters answer the previous value through std::exchange. Drawing calls read the state
 * when they run, so a font, pen or mapping must be set before the operation that uses it.
 */
#include "DeviceContext.h"
#include "CoordinateLimit.h"
#include "TextRoutine.h"

#include <QFontMetrics>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

// Red is the low byte of the 0x00BBGGRR value, so 0x0000FF gives QColor(255, 0, 0); the top byte
// is ignored.
QColor ToQColorGdi(GdiColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The default for devices without a combined fill: one DrawFill per rectangle, in the vector's
// order.
void DeviceContext::DrawFills(const std::vector<GRect>& deviceRects, const QColor& color)
{
    for (const GRect& rect : deviceRects)
        DrawFill(rect, color);
}

// Each pointer in sets is dereferenced, so every entry must point at a vector.
void DeviceContext::DrawFillSets(std::span<const std::vector<GRect>* const> sets, const QColor& color)
{
    for (const std::vector<GRect>* set : sets)
        DrawFills(*set, color);
}

// Each placed text shares the flags, font and colour; its text pointer must point at a live string
// while this runs.
void DeviceContext::DrawTextsAt(std::span<const PlacedText> texts, uint32_t flags, const QFont& font,
                                const QColor& color, bool cellRoutine)
{
    for (const PlacedText& placed : texts)
        DrawTextAt(*placed.text, placed.deviceRect, flags, font, color, cellRoutine);
}

namespace {

// number * numerator / denominator rounded to nearest, halves away from zero, in a type
// wide enough for any product of two int64 values; nullopt for a zero denominator.
std::optional<__int128> MulDivRounded(int64_t number, int64_t numerator, int64_t denominator)
{
    // Checked first, so the division below never sees zero.
    if (denominator == 0)
        return std::nullopt;
    const __int128 product = __int128(number) * numerator;
    // The sign is worked out separately so that rounding acts on magnitudes and halves go away
    // from zero: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
    const bool negative = (product < 0) != (denominator < 0);
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 divisor = denominator < 0 ? -__int128(denominator) : __int128(denominator);
    // Adding half the divisor before the truncating division rounds to nearest.
    const __int128 quotient = (magnitude + divisor / 2) / divisor;
    return negative ? -quotient : quotient;
}

} // namespace

int MulDivGdi(int64_t number, int64_t numerator, int64_t denominator)
{
    // Table coordinates and device pixels stay far below 2^31, so the product fits; the
    // wide type only keeps a bad extent from overflowing silently.
    const std::optional<__int128> quotient = MulDivRounded(number, numerator, denominator);
    // The accepted range is symmetric, so INT_MIN itself also answers -1.
    if (!quotient || *quotient > INT_MAX || *quotient < -__int128(INT_MAX))
        return -1; // as Windows answers a zero divisor or an overflow
    return int(*quotient);
}

// One saved or current drawing state; the defaults describe a fresh context: 1:1 Text mapping,
// black text on an opaque white background, zero origins and position.
struct DeviceContext::State {
    MapMode mapMode = MapMode::Text;
    QPoint windowOrg{0, 0};
    QPoint viewportOrg{0, 0};
    QSize windowExt{1, 1};
    QSize viewportExt{1, 1};
    GdiFontSpec font;
    GdiPen pen;
    GdiColor textColor = 0x000000;
    GdiColor bkColor = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;
    QPoint brushOrg{0, 0};
    QPoint position{0, 0};
};

// The first state is the base the context always keeps: RestoreDC never removes it, so Current()
// always has a back() to read.
DeviceContext::DeviceContext(const DeviceCaps& caps) : caps_(caps) { states_.push_back(new State); }

// The context owns every State on the stack and frees each one here.
DeviceContext::~DeviceContext()
{
    for (State* state : states_)
        delete state;
}

DeviceContext::State& DeviceContext::Current() { return *states_.back(); }
const DeviceContext::State& DeviceContext::Current() const { return *states_.back(); }

// --- Saved states ---------------------------------------------------------------------------

int DeviceContext::SaveDC()
{
    // The copy becomes the current state and the one it was copied from stays below it as the
    // saved one; the first save answers 1.
    states_.push_back(new State(Current()));
    return int(states_.size()) - 1;
}

bool DeviceContext::RestoreDC(int level)
{
    // The number of saved states: the stack minus the current one.
    const int saved = int(states_.size()) - 1;
    if (level < 0)
        level = saved + 1 + level; // -1: the last saved state, -2: the one before it
    if (level < 1 || level > saved)
        return false;
    // The saved state at this level becomes the current one; it and everything saved
    // after it leave the stack.
    for (size_t i = size_t(level); i < states_.size(); ++i)
        delete states_[i];
    // Two saves leave three states: RestoreDC(-1) becomes level 2 and resize(2) drops only the
    // newest, while RestoreDC(1) drops both. Level 0 and levels past the last save are refused
    // above, so the base state stays.
    states_.resize(size_t(level));
    return true;
}

// --- Mapping --------------------------------------------------------------------------------

MapMode DeviceContext::GetMapMode() const { return Current().mapMode; }

void DeviceContext::SetMapMode(MapMode mode)
{
    State& s = Current();
    s.mapMode = mode;
    // Only the extents change here; the origins stay as they were in every mode.
    switch (mode) {
    case MapMode::Text:
        s.windowExt = QSize(1, 1);
        s.viewportExt = QSize(1, 1);
        break;
    case MapMode::LoMetric:
        // An inch is 254 tenths of a millimetre, so an inch of logical units meets logPixels
        // device pixels, and the negative height turns y upwards. At 96 dpi, 100 units (10 mm) map
        // to 38 pixels.
        s.windowExt = QSize(254, -254);
        // std::max keeps a device that reports 0 dpi from getting a zero viewport extent.
        s.viewportExt = QSize(std::max(caps_.logPixelsX, 1), std::max(caps_.logPixelsY, 1));
        break;
    // Anisotropic keeps whatever extents the previous mode left.
    case MapMode::Anisotropic: break;
    }
}

// Origins are accepted in any mapping mode, unlike extents; std::exchange answers the old value.
QPoint DeviceContext::SetWindowOrg(QPoint origin) { return std::exchange(Current().windowOrg, origin); }
QPoint DeviceContext::SetViewportOrg(QPoint origin) { return std::exchange(Current().viewportOrg, origin); }

QSize DeviceContext::SetWindowExt(QSize extent)
{
    State& s = Current();
    // A zero extent would divide by zero in every conversion; Windows refuses it too.
    if (s.mapMode != MapMode::Anisotropic || extent.width() == 0 || extent.height() == 0)
        return s.windowExt;
    return std::exchange(s.windowExt, extent);
}

QSize DeviceContext::SetViewportExt(QSize extent)
{
    State& s = Current();
    if (s.mapMode != MapMode::Anisotropic || extent.width() == 0 || extent.height() == 0)
        return s.viewportExt;
    return std::exchange(s.viewportExt, extent);
}

QSize DeviceContext::GetWindowExt() const { return Current().windowExt; }
QSize DeviceContext::GetViewportExt() const { return Current().viewportExt; }

namespace {

// Scales with GDI rounding, then clamps to ±4 × kCoordinateLimit. That fits int64 whatever the
// 128-bit quotient was, and Map's final clamp brings the sum with an origin back within the limit.
int64_t Scale(int64_t value, int64_t numerator, int64_t denominator)
{
    // A zero extent never gets in (SetWindowExt refuses it); 0 is only a safe answer.
    const std::optional<__int128> quotient = MulDivRounded(value, numerator, denominator);
    if (!quotient)
        return 0;
    return int64_t(std::clamp<__int128>(*quotient, -kCoordinateLimit * 4, kCoordinateLimit * 4));
}

// Brings any 64-bit coordinate within ±kCoordinateLimit before it becomes an int.
int Clamped(int64_t value) { return int(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)); }

GRect Clamped(const GRect& r) { return {Clamped(r.left), Clamped(r.top), Clamped(r.right), Clamped(r.bottom)}; }
QPoint Clamped(QPoint p) { return QPoint(Clamped(p.x()), Clamped(p.y())); }

// The affine step used in both directions: shift by the source origin, scale by target over source
// extent, shift by the target origin, clamp. With window origin 100, viewport origin 0 and 1:1
// extents, logical 150 maps to device 50.
int Map(int value, int fromOrigin, int toOrigin, int toExtent, int fromExtent)
{
    return Clamped(Scale(int64_t(value) - fromOrigin, toExtent, fromExtent) + toOrigin);
}

} // namespace

// Each axis is mapped separately with its own origins and extents; because each direction rounds,
// mapping back with DPtoLP may land a unit away.
QPoint DeviceContext::LPtoDP(QPoint p) const
{
    const State& s = Current();
    return QPoint(Map(p.x(), s.windowOrg.x(), s.viewportOrg.x(), s.viewportExt.width(), s.windowExt.width()),
                  Map(p.y(), s.windowOrg.y(), s.viewportOrg.y(), s.viewportExt.height(), s.windowExt.height()));
}

QPoint DeviceContext::DPtoLP(QPoint p) const
{
    const State& s = Current();
    return QPoint(Map(p.x(), s.viewportOrg.x(), s.windowOrg.x(), s.windowExt.width(), s.viewportExt.width()),
                  Map(p.y(), s.viewportOrg.y(), s.windowOrg.y(), s.windowExt.height(), s.viewportExt.height()));
}

// Zero origins scale a size without moving it; in LoMetric a positive height comes back negative.
QSize DeviceContext::LPtoDPSize(QSize size) const
{
    const State& s = Current();
    return QSize(Map(size.width(), 0, 0, s.viewportExt.width(), s.windowExt.width()),
                 Map(size.height(), 0, 0, s.viewportExt.height(), s.windowExt.height()));
}

QSize DeviceContext::DPtoLPSize(QSize size) const
{
    const State& s = Current();
    return QSize(Map(size.width(), 0, 0, s.windowExt.width(), s.viewportExt.width()),
                 Map(size.height(), 0, 0, s.windowExt.height(), s.viewportExt.height()));
}

namespace {

// Needed because a negative extent, as in LoMetric, swaps which converted corner ends up on top.
GRect Normalised(QPoint a, QPoint b)
{
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

} // namespace

GRect DeviceContext::LPtoDP(const GRect& r) const
{
    return Normalised(LPtoDP(QPoint(r.left, r.top)), LPtoDP(QPoint(r.right, r.bottom)));
}

GRect DeviceContext::DPtoLP(const GRect& r) const
{
    return Normalised(DPtoLP(QPoint(r.left, r.top)), DPtoLP(QPoint(r.right, r.bottom)));
}

// std::abs drops the sign that a negative extent gives, so these answer lengths, not coordinates.
int DeviceContext::LogicalToDeviceX(int length) const
{
    return std::abs(Map(length, 0, 0, Current().viewportExt.width(), Current().windowExt.width()));
}

int DeviceContext::LogicalToDeviceY(int length) const
{
    return std::abs(Map(length, 0, 0, Current().viewportExt.height(), Current().windowExt.height()));
}

int DeviceContext::DeviceToLogicalX(int length) const
{
    return std::abs(Map(length, 0, 0, Current().windowExt.width(), Current().viewportExt.width()));
}

int DeviceContext::DeviceToLogicalY(int length) const
{
    return std::abs(Map(length, 0, 0, Current().windowExt.height(), Current().viewportExt.height()));
}

// --- Objects --------------------------------------------------------------------------------

GdiFontSpec DeviceContext::SelectFont(const GdiFontSpec& font) { return std::exchange(Current().font, font); }

// The height is scaled on a copy at each call, so a mapping change made after SelectFont still
// takes effect.
QFont DeviceContext::CurrentQFont() const
{
    GdiFontSpec device = Current().font;
    if (device.height != 0) {
        // A height that scales below one pixel still asks for the smallest font, not for
        // the default size that 0 would mean.
        const int pixels = std::max(1, LogicalToDeviceY(device.height));
        // The sign is kept so that MakeGdiFont still tells em height from cell height. In LoMetric
        // at 96 dpi, -100 becomes -38, while 1 scales to 0 and becomes 1.
        device.height = device.height < 0 ? -pixels : pixels;
    }
    return MakeGdiFont(device, caps_.logPixelsY);
}

GdiPen DeviceContext::SelectPen(const GdiPen& pen) { return std::exchange(Current().pen, pen); }
const GdiPen& DeviceContext::CurrentPen() const { return Current().pen; }
GdiColor DeviceContext::SetTextColor(GdiColor color) { return std::exchange(Current().textColor, color); }
GdiColor DeviceContext::GetTextColor() const { return Current().textColor; }
BkMode DeviceContext::SetBkMode(BkMode mode) { return std::exchange(Current().bkMode, mode); }
BkMode DeviceContext::GetBkMode() const { return Current().bkMode; }
GdiColor DeviceContext::SetBkColor(GdiColor color) { return std::exchange(Current().bkColor, color); }
GdiColor DeviceContext::GetBkColor() const { return Current().bkColor; }
QPoint DeviceContext::SetBrushOrg(QPoint origin) { return std::exchange(Current().brushOrg, origin); }

int DeviceContext::DevicePenWidth() const
{
    const int width = Current().pen.width;
    // Width 0 is one pixel under any mapping; any other width is scaled horizontally and floored
    // at one, so a 1-unit pen in LoMetric still draws.
    return width == 0 ? 1 : std::max(1, LogicalToDeviceX(width));
}

// --- Drawing --------------------------------------------------------------------------------

void DeviceContext::FillRect(const GRect& rect, const GdiBrush& brush)
{
    // Converted first, so a rectangle that collapses to no device pixels draws nothing with either
    // kind of brush.
    const GRect device = LPtoDP(rect);
    if (device.IsEmpty())
        return;
    if (brush.pattern.isNull()) {
        DrawFill(device, ToQColorGdi(brush.color));
        return;
    }
    const State& s = Current();
    // Device pixels per logical unit on each axis, positive even under a y-up mapping, so the
    // pattern is scaled to one picture pixel per logical unit but never flipped. The brush origin
    // is passed on unconverted because it is already in device pixels.
    const double scaleX = std::abs(double(s.viewportExt.width()) / s.windowExt.width());
    const double scaleY = std::abs(double(s.viewportExt.height()) / s.windowExt.height());
    DrawPatternFill(device, brush.pattern, s.brushOrg, scaleX, scaleY);
}

void DeviceContext::MoveTo(QPoint point) { Current().position = point; }
QPoint DeviceContext::CurrentPosition() const { return Current().position; }

void DeviceContext::LineTo(QPoint point)
{
    // Both ends are converted before the position moves; the logical point is what gets stored, so
    // a later mapping change applies to it.
    const QPoint from = LPtoDP(Current().position);
    const QPoint to = LPtoDP(point);
    Current().position = point;
    // Ends on the same device pixel draw nothing, since the end point itself is left out.
    if (from != to)
        DrawLine(from, to, ToQColorGdi(Current().pen.color), DevicePenWidth());
}

// The default measures with plain QFontMetrics; MetricsOf forwards here, so an override changes
// both.
QFontMetrics DeviceContext::MetricsFor(const QFont& font) const { return QFontMetrics(font); }

int DeviceContext::DrawText(const QString& text, GRect& rect, uint32_t flags)
{
    const GRect device = LPtoDP(rect);
    const QFont font = CurrentQFont();
    // Measured in device pixels against the device rectangle, with the same font that will draw
    // the text.
    const QRect measured = MeasureTextGdi(MetricsFor(font), text, device.ToQRect(), flags);
    // Back to logical units from the rectangle's own left and top, so that a y-up mapping
    // gives a bottom below the top as GDI does.
    const QSize logical = DPtoLPSize(measured.size());
    // CalcRect returns before any drawing, so the colours and background mode play no part.
    if (flags & DrawTextFlag::CalcRect) {
        rect.right = rect.left + logical.width();
        rect.bottom = rect.top + logical.height();
        return std::abs(logical.height());
    }
    const State& s = Current();
    if (s.bkMode == BkMode::Opaque && !measured.isEmpty()) {
        // The background behind the text itself, where the alignment puts it.
        QRect behind = measured;
        // Without Center or Right, the background keeps the horizontal place the measurement gave.
        // With a device width of 200 and a measured width of 80, Center puts it 60 pixels from the
        // left.
        if (flags & DrawTextFlag::Center)
            behind.moveLeft(device.left + (device.Width() - measured.width()) / 2);
        else if (flags & DrawTextFlag::Right)
            behind.moveLeft(device.right - measured.width());
        // Vertical alignment is applied only to single lines; a multi-line block keeps its
        // measured top.
        if (flags & DrawTextFlag::SingleLine) {
            if (flags & DrawTextFlag::VCenter)
                behind.moveTop(device.top + (device.Height() - measured.height()) / 2);
            else if (flags & DrawTextFlag::Bottom)
                behind.moveTop(device.bottom - measured.height());
        }
        // Unless NoClip is set, the background is cut to the rectangle the text is drawn in.
        if (!(flags & DrawTextFlag::NoClip))
            behind &= device.ToQRect();
        if (!behind.isEmpty())
            DrawFill(GRect::FromQRect(behind), ToQColorGdi(s.bkColor));
    }
    // The text is drawn after the background so that it lands on top.
    DrawTextAt(text, device, flags, font, ToQColorGdi(s.textColor), false);
    return std::abs(logical.height());
}

void DeviceContext::DrawCellText(const QString& text, const GRect& rect, uint32_t flags)
{
    const GRect device = LPtoDP(rect);
    // CalcRect is cleared because this call always draws; unlike DrawText it fills no background
    // and answers nothing.
    DrawTextAt(text, device, flags & ~DrawTextFlag::CalcRect, CurrentQFont(), ToQColorGdi(Current().textColor), true);
}

QSize DeviceContext::GetTextExtent(const QString& text) const
{
    const QFontMetrics metrics = MetricsFor(CurrentQFont());
    // Measured in device pixels and scaled back, with both lengths non-negative whatever the signs
    // of the extents.
    return QSize(DeviceToLogicalX(metrics.horizontalAdvance(text)), DeviceToLogicalY(metrics.height()));
}

void DeviceContext::BitBlt(const GRect& requested, const QImage& picture, QPoint requestedSource)
{
    // Clamped in logical units before any arithmetic, so the sizes and offsets below stay inside
    // int.
    const GRect dest = Clamped(requested);
    const QPoint source = Clamped(requestedSource);
    if (picture.isNull() || dest.IsEmpty())
        return;
    // One picture pixel per logical unit; the part of the block beyond the picture is
    // left as it is.
    const QRect wanted(source, QSize(dest.Width(), dest.Height()));
    // Only the part of the block that lies inside the picture is drawn, and the destination shifts
    // by as much as the source start was cut. Dest {10,10,110,60} with source (-20,0) on a 50×50
    // picture shows picture (0,0,50,50) at logical {30,10,80,60}.
    const QRect shown = wanted & picture.rect();
    if (shown.isEmpty())
        return;
    const GRect logical{dest.left + (shown.left() - source.x()), dest.top + (shown.top() - source.y()),
                        dest.left + (shown.left() - source.x()) + shown.width(),
                        dest.top + (shown.top() - source.y()) + shown.height()};
    // Only the destination is mapped; the source stays in picture pixels, and the normalised
    // device rectangle keeps the picture upright under a y-up mapping.
    const GRect device = LPtoDP(logical);
    if (!device.IsEmpty())
        DrawPicture(device, picture, shown);
}

void DeviceContext::StretchBlt(const GRect& requested, const QImage& picture, const QRect& source)
{
    const GRect dest = Clamped(requested);
    // An empty source is rejected here, so the source widths and heights divided by below are
    // never zero.
    if (picture.isNull() || dest.IsEmpty() || source.isEmpty())
        return;
    const QRect shown = source & picture.rect();
    if (shown.isEmpty())
        return;
    // A source reaching beyond the picture keeps its scale: only the part that exists is
    // drawn, onto the matching part of the destination.
    GRect logical = dest;
    if (shown != source) {
        // Turns a picture offset into a destination offset at the source-to-destination scale.
        // Dest 0..200 taken from source x 0..100 on a picture 50 wide: the shown 0..50 lands at
        // 0..100.
        auto along = [](int destStart, int destSize, int offset, int sourceSize) {
            return destStart + MulDivGdi(offset, destSize, sourceSize);
        };
        logical.left = along(dest.left, dest.Width(), shown.left() - source.left(), source.width());
        logical.right = along(dest.left, dest.Width(), shown.left() + shown.width() - source.left(), source.width());
        logical.top = along(dest.top, dest.Height(), shown.top() - source.top(), source.height());
        logical.bottom = along(dest.top, dest.Height(), shown.top() + shown.height() - source.top(), source.height());
    }
    const GRect device = LPtoDP(logical);
    if (!device.IsEmpty())
        DrawPicture(device, picture, shown);
}
