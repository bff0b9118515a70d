#include "LabelRenderer.h"

#include "picture/Bmp24.h"
#include "picture/CompactPicture.h"

#include <QString>
#include <cmath>

namespace {

int Trunc(double value) { return int(std::trunc(value)); }

// A module is two pixels wide on every label.
constexpr double kModuleWidth = 2.0;
// Height of the white strip at the bottom that holds the caption.
constexpr int kCaptionStripHeight = 13;

} // namespace

QFont CaptionFont(int dpiY)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(int(std::lround(9.0 * dpiY / 72.0)));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void RenderBarcode(double scale, const GbkText& text, LabelCanvas& canvas, int frameWidth,
                   const Code39PatternTable& patterns, int dpiY)
{
    canvas.ClearRect(QRect(QPoint(0, 0), canvas.size()));

    const QByteArray modules = BuildModuleString(patterns, text);
    const auto moduleCount = modules.size();
    canvas.Resize(Trunc(double(moduleCount) * kModuleWidth), Trunc(scale * 5.0));

    // Bars reach far below the canvas (y = scale * 80) and are cut at its bottom edge; the
    // caption strip then whitens their lower part.
    const int barBottom = Trunc(scale * 80.0);
    int x = 0;
    for (const char module : modules) {
        if (module == '1')
            canvas.FillRect(QRect(x, 0, int(kModuleWidth), barBottom));
        x += int(kModuleWidth);
    }

    const int stripTop = canvas.height() - kCaptionStripHeight;
    canvas.ClearRect(QRect(0, stripTop, canvas.width(), kCaptionStripHeight));

    const int indent = Trunc(double(text.size()) * 2.6);
    const GbkText caption = GbkText(indent, ' ') + text;
    canvas.WriteText(GbkToQString(caption), CaptionFont(dpiY));

    canvas.SetLeft(Trunc((frameWidth - canvas.width()) / 2.0));
}

QByteArray CaptureLabelPicture(const LabelCanvas& canvas)
{
    return EncodeBmp24(canvas.image());
}

QImage CaptureLabelImage(const LabelCanvas& canvas) { return CompactPicture(canvas.image()); }

QByteArray RenderLabelPicture(const GbkText& text, int dpiY)
{
    LabelCanvas canvas;
    RenderBarcode(kModuleScale, text, canvas, kPreviewFrameWidth, StandardPatternTable(), dpiY);
    return CaptureLabelPicture(canvas);
}

QImage RenderLabelImage(const GbkText& text, int dpiY)
{
    LabelCanvas canvas;
    RenderBarcode(kModuleScale, text, canvas, kPreviewFrameWidth, StandardPatternTable(), dpiY);
    return CaptureLabelImage(canvas);
}
