#pragma once
#include "CaptionGlyphs.h"
#include "DeviceContext.h"

class QPaintDevice;
class QPainter;

// A device context drawing with a QPainter in device pixels. The painter must keep the
// identity transform: the context does all mapping itself. Pictures are drawn without
// smoothing, so a bar stays a bar, and losslessly, so that Qt's PDF engine (which CUPS
// printing also goes through) never stores them as JPEG.
class PainterDeviceContext : public DeviceContext {
public:
    // The painter's render hints are set for GDI-like output (no anti-aliasing, no
    // smoothing, lossless pictures) and put back when the context goes.
    PainterDeviceContext(QPainter& painter, const DeviceCaps& caps);
    ~PainterDeviceContext() override;

    QPainter& Painter() { return painter_; }

    void DrawFill(const GRect& deviceRect, const QColor& color) override;
    void DrawFills(const std::vector<GRect>& deviceRects, const QColor& color) override;
    void DrawFillSets(std::span<const std::vector<GRect>* const> sets, const QColor& color) override;
    void DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin, double scaleX,
                         double scaleY) override;
    void DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels) override;
    void DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                    const QColor& color, bool cellRoutine) override;
    void DrawTextsAt(std::span<const PlacedText> texts, uint32_t flags, const QFont& font, const QColor& color,
                     bool cellRoutine) override;
    void DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source) override;

protected:
    QFontMetrics MetricsFor(const QFont& font) const override;

private:
    // A set of fills as the painter takes it: for a PDF, when they make a band, true with
    // bandBox_ and bandRects_ the band (see DrawFillSets); else rects_ the rectangles.
    bool TakeFillSet(const std::vector<GRect>& deviceRects, bool pdf);
    bool ComputeFillSet(const std::vector<GRect>& deviceRects, bool pdf);
    void DrawCaptionRun(const QColor& color);

    QPainter& painter_;
    CaptionGlyphs captions_; // for DrawTextFlag::Repeated
    // Kept from call to call, so that a page of labels allocates them once.
    QList<QRect> rects_;
    QRect bandBox_;
    QList<QRect> bandRects_;
    bool lastBand_ = false;          // the last set taken was a band
    std::vector<GRect> lastBandSet_; // and these its rectangles
    const QRawFont* runFont_ = nullptr;
    QList<quint32> runGlyphs_;
    QList<QPointF> runPositions_;
};

// GetDeviceCaps of a paint device: a QImage (its dots per metre, the whole image
// printable), a paged device such as QPdfWriter (its page layout), or any other device
// such as a widget (its logical dpi and size). Printers: PrinterDeviceCaps.
DeviceCaps DeviceCapsOf(const QPaintDevice& device);
