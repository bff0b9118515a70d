#pragma once
#include "gdi/DeviceContext.h"
#include "table/model/PageLayout.h"

#include <QString>

class CGridCtrl;
struct PageSetup;

// Whether every label picture of a table appears whole on some page of a layout. Pages
// print what fits and leave the rest out without a word: a column past the column area
// is printed on no page, and a row taller than the body gets a page of its own that
// never shows it. A sheet that loses labels that way must not pass for printed.
struct PageFit {
    enum class Problem {
        None,
        NoRoom,          // the margins leave no body or no column area at all
        PicturesLeftOut, // some cells holding a picture would be printed on no page
    };
    Problem problem = Problem::None;
    int pictureCount = 0;    // cells holding a picture that printing draws
    int picturesLeftOut = 0; // of those, the ones no page shows whole
    int columnsLeftOut = 0;  // body columns past the column area
    int rowsLeftOut = 0;     // body rows taller than the body height

    bool AllFit() const { return problem == Problem::None; }
};

// Reads the table and the layout of its last begin step; draws nothing. Heading rows are
// printed on every page whatever their size and are not counted. A table without body
// rows or columns fits any layout.
PageFit CheckPageFit(const CGridCtrl& table, const PageLayout& layout);

// The same for the table printed on a paper: paginates it as a print job on that paper
// would (the table's last layout is put back). For the preview, which lays the table out
// for its view.
PageFit CheckPageFitOnPaper(CGridCtrl& table, const DeviceCaps& paper);

// The command line's reason in words: what is left out, the paper and the margins, e.g.
// "the paper leaves no room for 1 of 6 labels (paper 40x30mm, margins ...)".
QString DescribePageFit(const PageFit& fit, const DeviceCaps& paper, const PageSetup& setup);
