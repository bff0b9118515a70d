/*
 * Draws a Code 39 label onto a LabelCanvas and turns the canvas into picture data. RenderBarcode
 * clears the canvas and sizes it from the module string. It then fills one bar per "1" unit,
 * whitens a caption strip at the bottom and writes the indented caption there, and finally centres
 * the canvas in its frame. The capture functions convert the finished canvas into bitmap bytes or
 * a compact image. The RenderLabel functions do both on a fresh canvas, using the standard pattern
 * table and kModuleScale.
 */
#include "LabelRenderer.h"

#include "picture/Bmp24.h"
#include "picture/CompactPicture.h"

#include <QString>
#include <cmath>

namespace {

int Trunc(double value) { return int(std::trunc(value)); }

// Height of the white strip at the bottom that holds the caption.
constexpr int kCaptionStripHeight = 13;

} // namespace

QFont CaptionFont(int dpiY)
{
    QFont font(QStringLiteral("宋体"));
    // 9 points at dpiY dots per inch: at 96 this gives 9 * 96 / 72 = 12 pixels.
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
                   const Code39PatternTable& patterns, int dpiY, const LabelOptions& options)
{
    // Whitening first means the content that Resize keeps in the top-left corner is already blank.
    canvas.ClearRect(QRect(QPoint(0, 0), canvas.size()));

    const QByteArray modules = BuildModuleString(patterns, text, options);
    const auto moduleCount = modules.size();
    const int unitWidth = ModuleGeometryFor(options.ratio).pixelsPerUnit;
    // One unit width per module character, e.g. 100 modules at 2 pixels is 200 wide; scale 12
    // gives a height of 60. Resize also returns the write position to (0, 0).
    canvas.Resize(Trunc(double(moduleCount) * unitWidth), Trunc(scale * 5.0));

    // Bars reach far below the canvas (y = scale * 80) and are cut at its bottom edge; the
    // caption strip then whitens their lower part.
    const int barBottom = Trunc(scale * 80.0);
    int x = 0;
    for (const char module : modules) {
        if (module == '1')
            canvas.FillRect(QRect(x, 0, unitWidth, barBottom));
        x += unitWidth;
    }

    // With a height of 60 the strip covers rows 47 to 59.
    const int stripTop = canvas.height() - kCaptionStripHeight;
    // ClearRect also moves the write position to (0, stripTop), which is where WriteText puts the
    // caption's top-left corner, so this must come before the caption is written.
    canvas.ClearRect(QRect(0, stripTop, canvas.width(), kCaptionStripHeight));

    const GbkText shown = CaptionText(text, options);
    // The caption is shifted right by trunc(2.6 * bytes) space advances, e.g. 10 bytes give 26
    // spaces; WriteText steps over them without drawing.
    const int indent = Trunc(double(shown.size()) * 2.6);
    const GbkText caption = GbkText(indent, ' ') + shown;
    canvas.WriteText(GbkToQString(caption), CaptionFont(dpiY));

    // Frame 595 and canvas 200 give trunc(197.5) = 197.
    canvas.SetLeft(Trunc((frameWidth - canvas.width()) / 2.0));
}

QByteArray CaptureLabelPicture(const LabelCanvas& canvas) { return EncodeBmp24(canvas.image()); }

QImage CaptureLabelImage(const LabelCanvas& canvas) { return CompactPicture(canvas.image()); }

QByteArray RenderLabelPicture(const GbkText& text, int dpiY, const LabelOptions& options)
{
    LabelCanvas canvas;
    RenderBarcode(kModuleScale, text, canvas, kPreviewFrameWidth, StandardPatternTable(), dpiY, options);
    return CaptureLabelPicture(canvas);
}

QImage RenderLabelImage(const GbkText& text, int dpiY, const LabelOptions& options)
{
    LabelCanvas canvas;
    RenderBarcode(kModuleScale, text, canvas, kPreviewFrameWidth, StandardPatternTable(), dpiY, options);
    return CaptureLabelImage(canvas);
}
