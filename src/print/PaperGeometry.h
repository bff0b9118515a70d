#pragma once
#include "gdi/DeviceContext.h"

#include <optional>

// The sheet the preview draws: the printer's paper and the part of it the printer can
// reach, in tenths of a millimetre. printableWidth and printableHeight always equal the
// paper less the unprintable strips on both sides.
struct PaperGeometry {
    int paperWidth = 2100;
    int paperHeight = 2970;
    int printableWidth = 2100;
    int printableHeight = 2970;
    int leftOffset = 0;
    int topOffset = 0;
    int rightMargin = 0;
    int bottomMargin = 0;

    // Plain A4 reachable to its edges: what the preview shows without any printer.
    static PaperGeometry A4() { return {}; }
    // The paper of a printer as it reports itself. Sizes round to the nearest tenth;
    // offsets and unprintable strips round up from a tenth of a tenth, so that the
    // preview never shows ink where the printer cannot put any. A printer that answers
    // no resolution or no paper gives A4.
    static PaperGeometry FromPrinterCaps(const DeviceCaps& caps);
    // The given printer's paper, else A4.
    static PaperGeometry FromPrinter(const std::optional<DeviceCaps>& caps);

    friend bool operator==(const PaperGeometry&, const PaperGeometry&) = default;
};

// Tenths of a millimetre per inch as the preview counts them (1 / 0.00394, not 254).
inline constexpr double kPreviewTenthsPerInch = 253.8071065989848;
