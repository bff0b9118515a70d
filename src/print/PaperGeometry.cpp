/*
 * Converts a printer's reported pixel sizes and resolutions into the preview's paper geometry in
 * tenths of a millimetre, falling back to A4 when the caps are missing or unusable.
 */
#include "PaperGeometry.h"

#include <cmath>

namespace {

// Integer part, one more when the fraction reaches the threshold.
int RoundFrom(double value, double threshold)
{
    const double whole = std::trunc(value);
    // E.g. RoundUpFromTenth(42.3) gives 43 and RoundUpFromTenth(42.05) gives 42;
    // RoundNearest(2098.15) gives 2098.
    return int(whole) + (value - whole >= threshold ? 1 : 0);
}
int RoundNearest(double value) { return RoundFrom(value, 0.5); }
int RoundUpFromTenth(double value) { return RoundFrom(value, 0.1); }

} // namespace

PaperGeometry PaperGeometry::FromPrinterCaps(const DeviceCaps& caps)
{
    if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0 || caps.physicalWidth <= 0 || caps.physicalHeight <= 0)
        return A4();
    const double dpiX = caps.logPixelsX;
    const double dpiY = caps.logPixelsY;
    const double k = kPreviewTenthsPerInch;
    PaperGeometry g;
    // E.g. 2480 pixels at 300 dpi: 8.267 in x 253.807 = 2098.15, so 2098.
    g.paperWidth = RoundNearest(caps.physicalWidth / dpiX * k);
    g.paperHeight = RoundNearest(caps.physicalHeight / dpiY * k);
    g.leftOffset = RoundUpFromTenth(caps.physicalOffsetX / dpiX * k);
    g.topOffset = RoundUpFromTenth(caps.physicalOffsetY / dpiY * k);
    g.rightMargin = RoundUpFromTenth((caps.physicalWidth / dpiX - caps.horzRes / dpiX - caps.physicalOffsetX / dpiX)
                                     * k);
    g.bottomMargin = RoundUpFromTenth((caps.physicalHeight / dpiY - caps.vertRes / dpiY - caps.physicalOffsetY / dpiY)
                                      * k);
    // Derived by subtraction, so the printable size plus both strips always equals the paper size.
    g.printableWidth = g.paperWidth - g.leftOffset - g.rightMargin;
    g.printableHeight = g.paperHeight - g.topOffset - g.bottomMargin;
    return g;
}

PaperGeometry PaperGeometry::FromPrinter(const std::optional<DeviceCaps>& caps)
{
    return caps ? FromPrinterCaps(*caps) : A4();
}
