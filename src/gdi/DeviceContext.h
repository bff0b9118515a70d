#pragma once
#include "GdiFont.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// Colours as the tables keep them: 0x00BBGGRR.
using GdiColor = uint32_t;
QColor ToQColorGdi(GdiColor color);

// The mapping modes printing uses. Text: one logical unit is one device pixel. LoMetric:
// one unit is 0.1 mm, y grows upwards. Anisotropic: window and viewport extents as set.
enum class MapMode { Text, LoMetric, Anisotropic };

enum class BkMode { Transparent, Opaque };

// What GetDeviceCaps answers for the device.
struct DeviceCaps {
    int logPixelsX = 96;
    int logPixelsY = 96;
    int horzRes = 0;       // printable width, device pixels
    int vertRes = 0;       // printable height, device pixels
    int physicalWidth = 0; // whole paper, device pixels
    int physicalHeight = 0;
    int physicalOffsetX = 0; // printable area's top-left on the paper
    int physicalOffsetY = 0;
    int numColors = -1; // 2: a black-and-white device; -1: more colours than a palette
};

// A solid pen; width in logical units, 0 is one device pixel whatever the mapping.
struct GdiPen {
    int width = 0;
    GdiColor color = 0;
    friend bool operator==(const GdiPen&, const GdiPen&) = default;
};

// A solid brush, or a pattern brush made from a picture (tiled from the brush origin,
// one picture pixel per logical unit).
struct GdiBrush {
    GdiColor color = 0xFFFFFF;
    QImage pattern; // null: solid
};

// A Windows RECT. Kept apart from QRect, whose right() is inclusive.
struct GRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The QRect that covers the same pixels (left..right-1, top..bottom-1).
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static GRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    friend bool operator==(const GRect&, const GRect&) = default;
};

// Integer MulDiv as GDI computes it: 64-bit product, rounded to nearest, halves away
// from zero. A zero divisor answers -1, as Windows does.
int MulDivGdi(int64_t number, int64_t numerator, int64_t denominator);

// A Windows device context on top of Qt. The context keeps the mapping mode, the window
// and viewport origins and extents, the selected font and pen, the text colour,
// the background mode and the current position, and converts every logical coordinate,
// size, pen width and font height to device pixels with integer arithmetic. Drawing
// reaches the device in device pixels through the Draw* hooks, so a painter underneath
// always keeps the identity transform (a y-up transform would turn text and pictures
// upside down).
//
// Rectangles are GDI rectangles (GRect): left <= x < right, top <= y < bottom when
// filled; DrawText and the pictures use right - left and bottom - top as their size.
// Converted coordinates are kept within +-2^29, so that a damaged table file asking for
// absurd sizes can neither overflow a width nor wrap a coordinate round.
class DeviceContext {
public:
    explicit DeviceContext(const DeviceCaps& caps);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    const DeviceCaps& Caps() const { return caps_; }

    // --- Saved states (SaveDC / RestoreDC) ------------------------------------------------
    // Answers the level of the saved state (1, 2, ...). RestoreDC(-1) restores the last
    // one; a level restores that one and drops the later ones. False when there is none.
    int SaveDC();
    bool RestoreDC(int level = -1);

    // --- Mapping --------------------------------------------------------------------------
    MapMode GetMapMode() const;
    // LoMetric sets the extents to the 0.1 mm scale of this device (window 254 x -254
    // per inch, viewport logPixels); Anisotropic keeps the extents it finds; Text resets
    // them to 1:1.
    void SetMapMode(MapMode mode);
    QPoint SetWindowOrg(QPoint origin); // answer the previous value
    QPoint SetViewportOrg(QPoint origin);
    QSize SetWindowExt(QSize extent); // ignored (answers the old one) outside Anisotropic
    QSize SetViewportExt(QSize extent);
    QSize GetWindowExt() const;
    QSize GetViewportExt() const;

    QPoint LPtoDP(QPoint logical) const;
    QPoint DPtoLP(QPoint device) const;
    // Sizes scale without the origins; signs follow the extents.
    QSize LPtoDPSize(QSize logical) const;
    QSize DPtoLPSize(QSize device) const;
    // Both corners converted; the result is normalised (left <= right, top <= bottom).
    GRect LPtoDP(const GRect& logical) const;
    GRect DPtoLP(const GRect& device) const;
    // Lengths (never negative) in one direction, scaled by that direction's extents.
    int LogicalToDeviceX(int length) const;
    int LogicalToDeviceY(int length) const;
    int DeviceToLogicalX(int length) const;
    int DeviceToLogicalY(int length) const;

    // --- Objects ---------------------------------------------------------------------------
    // The font's height is in logical units (negative: character height, as in LOGFONT);
    // it is converted to device pixels with the vertical scale when selected. Answers
    // the font selected before.
    GdiFontSpec SelectFont(const GdiFontSpec& font);
    // The selected font as Qt draws it on this device.
    QFont CurrentQFont() const;
    GdiPen SelectPen(const GdiPen& pen);
    const GdiPen& CurrentPen() const;
    GdiColor SetTextColor(GdiColor color);
    GdiColor GetTextColor() const;
    BkMode SetBkMode(BkMode mode);
    BkMode GetBkMode() const;
    GdiColor SetBkColor(GdiColor color);
    GdiColor GetBkColor() const;
    QPoint SetBrushOrg(QPoint origin); // device pixels, as in GDI
    // The selected pen's width in device pixels (at least one).
    int DevicePenWidth() const;

    // --- Drawing, logical units ------------------------------------------------------------
    void FillRect(const GRect& rect, const GdiBrush& brush);
    void MoveTo(QPoint point);
    QPoint CurrentPosition() const;
    // A line from the current position to point with the selected pen, the end point left
    // out as in GDI; the current position moves to point.
    void LineTo(QPoint point);
    // DrawText with the DrawTextFlag flags. With CalcRect nothing is drawn and rect
    // becomes the text's extent (left and top kept). Answers the text's height in logical
    // units. In the opaque background mode the text's own extent is first filled with the
    // background colour (the device primitives never paint a text background).
    int DrawText(const QString& text, GRect& rect, uint32_t flags);
    // The text routine of table cells (character breaking, centred blocks), shared with
    // the grid on screen.
    void DrawCellText(const QString& text, const GRect& rect, uint32_t flags);
    QSize GetTextExtent(const QString& text) const;
    // How this device measures a font's texts in device pixels (what GetTextExtent uses),
    // for callers that measure many texts in one font.
    QFontMetrics MetricsOf(const QFont& font) const { return MetricsFor(font); }

    // Pictures. BitBlt copies dest.size() picture pixels from source (clipped to the
    // picture: what lies beyond it is not drawn); StretchBlt scales source onto dest (a
    // source reaching beyond the picture draws only the part that exists, at the same
    // scale). Both draw upright under any mapping: pictures are never mirrored.
    void BitBlt(const GRect& dest, const QImage& picture, QPoint source);
    void StretchBlt(const GRect& dest, const QImage& picture, const QRect& source);

    // --- The device's own primitives ------------------------------------------------------
    // What a device implements, all in device pixels with the state already resolved.
    // Public so that a recorded page can be replayed onto another device; drawing code
    // calls the logical operations above.
    virtual void DrawFill(const GRect& deviceRect, const QColor& color) = 0;
    // Many rectangles of one colour at once, as one operation where the device can (a
    // barcode's bars: a PDF then holds one fill for them, not one per bar). By default
    // each is a DrawFill.
    virtual void DrawFills(const std::vector<GRect>& deviceRects, const QColor& color);
    // A run of such fills one after another (a page of symbols): each set is what one
    // DrawFills draws. A device that has to set itself up for a fill does so once for the
    // run. By default each set is a DrawFills.
    virtual void DrawFillSets(std::span<const std::vector<GRect>* const> sets, const QColor& color);
    virtual void DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin, double scaleX,
                                 double scaleY) = 0;
    // From a towards b; b itself is not drawn, as with LineTo.
    virtual void DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels) = 0;
    // flags are DrawTextFlag flags; the font is in device pixels.
    virtual void DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                            const QColor& color, bool cellRoutine) = 0;
    // A run of texts in one font, colour and flags (a page of captions), each what one
    // DrawTextAt draws, in this order. By default each is a DrawTextAt.
    struct PlacedText {
        const QString* text;
        GRect deviceRect;
    };
    virtual void DrawTextsAt(std::span<const PlacedText> texts, uint32_t flags, const QFont& font, const QColor& color,
                             bool cellRoutine);
    virtual void DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source) = 0;

protected:
    // Metrics of a device font; the default measures with Qt's screen-independent pixel
    // sizes.
    virtual QFontMetrics MetricsFor(const QFont& font) const;

private:
    struct State;
    State& Current();
    const State& Current() const;

    DeviceCaps caps_;
    std::vector<State*> states_; // back() is the current state
};
