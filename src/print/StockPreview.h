#pragma once
#include "PreviewPages.h"
#include "StockPrintCommand.h"

#include <QColor>

// The preview's die-cut outlines: light enough to tell from anything printed.
inline const QColor kPreviewOutlineColor(200, 200, 200);

// The pages of a print of texts onto the selected label stock, as the preview shows them.
// Each page is drawn by the print job itself (PrintOnStock on that page's labels alone), so
// the preview cannot differ from the print; under it, each label place's die-cut outline in
// kPreviewOutlineColor, which only the preview draws. The selection must have no problem.
// checkPaper is left for the caller.
PreviewPages StockPreviewPages(const StockSelection& selection, const QList<GbkText>& texts,
                               const LabelOptions& options = {});

// How many pages (sheets, or labels for one label a page) a print of `labels` labels from
// position `start` makes on the selected stock.
int StockPageCount(const StockSelection& selection, int64_t labels);
