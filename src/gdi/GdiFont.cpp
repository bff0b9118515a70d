/*
 * Builds the QFont that stands in for a Windows font spec: italic, underline, strike-out, weight
 * and rendering quality carry over, kerning is off, and the height becomes a Qt pixel size, with
 * the face measured when a cell height is asked for.
 */
#include "GdiFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kReferencePixelSize = 100;

// Em size that gives a cell (ascent + descent) of cellHeight pixels in this face.
int64_t EmForCellHeight(const QFont& face, int64_t cellHeight)
{
    QFont probe = face;
    probe.setPixelSize(kReferencePixelSize);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    // A face that reports no cell height falls back to using the cell height as the em size.
    if (!(cell > 0.0))
        return cellHeight;
    // Scales in proportion to a 100-pixel probe: a face whose cell is 115 px at that size, asked
    // for a cell of 23, gets an em of 20.
    return std::llround(double(cellHeight) * kReferencePixelSize / cell);
}

} // namespace

QFont MakeGdiFont(const GdiFontSpec& fontSpec, int deviceDpiY)
{
    QFont font(fontSpec.faceName);
    font.setKerning(false);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    // Weights above 1000 are cut to 1000, and 0 or less means normal.
    font.setWeight(fontSpec.weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp<int32_t>(fontSpec.weight, 1, 1000)));
    if (fontSpec.quality == FontQuality::NonAntialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (fontSpec.quality == FontQuality::Antialiased || fontSpec.quality == FontQuality::ClearType)
        font.setStyleStrategy(QFont::PreferAntialias);

    int64_t em = 0;
    if (fontSpec.height < 0)
        em = -int64_t(fontSpec.height);
    else if (fontSpec.height > 0)
        em = EmForCellHeight(font, fontSpec.height);
    else
        em = std::llround(12.0 * std::max(deviceDpiY, 1) / 72.0);
    // Every branch ends in this clamp to 1..kMaxFontPixelSize.
    font.setPixelSize(int(std::clamp<int64_t>(em, 1, kMaxFontPixelSize)));
    return font;
}
