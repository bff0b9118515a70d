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
    if (!(cell > 0.0))
        return cellHeight;
    return std::llround(double(cellHeight) * kReferencePixelSize / cell);
}

} // namespace

QFont MakeGdiFont(const GdiFontSpec& spec, int deviceDpiY)
{
    QFont font(spec.faceName);
    font.setKerning(false);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setWeight(spec.weight <= 0 ? QFont::Normal
                                    : QFont::Weight(std::clamp<int32_t>(spec.weight, 1, 1000)));
    if (spec.quality == FontQuality::NonAntialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (spec.quality == FontQuality::Antialiased || spec.quality == FontQuality::ClearType)
        font.setStyleStrategy(QFont::PreferAntialias);

    int64_t em = 0;
    if (spec.height < 0)
        em = -int64_t(spec.height);
    else if (spec.height > 0)
        em = EmForCellHeight(font, spec.height);
    else
        em = std::llround(12.0 * std::max(deviceDpiY, 1) / 72.0);
    font.setPixelSize(int(std::clamp<int64_t>(em, 1, kMaxFontPixelSize)));
    return font;
}
