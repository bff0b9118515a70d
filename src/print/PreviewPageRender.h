#pragma once
#include "Pagination.h"
#include "PaperGeometry.h"

#include <QPoint>
#include <functional>
#include <optional>

class CGridCtrl;
class DeviceContext;

// Draws page N of a table into the preview view's device context, whose mapping is the
// view's; the preview inputs must be in the table already. paperBreaks are the table's
// pages as the printer counts them (PaperPageBreaks); null when the paper cannot say,
// and the view then paginates on its own layout.
using PreviewPageRenderer =
    std::function<void(CGridCtrl& table, DeviceContext* dc, int page, const PageBreaks* paperBreaks)>;

// The page breaks the preview shows: those of the paper. Paginated on the view's coarse
// pixels alone, the margins round differently at every zoom and a page could end a row
// earlier or later than the printed one; so the rows of each page are counted as the
// printer will count them (the print-mode layout on the paper's caps, with the display
// scale of the screen the view is on, screenDpiX), and the view draws those rows at its
// own scale. Counted once per layout, not per paint: the preview's page count comes from
// here, never from a drawing. Nothing for a paper without a resolution or a printable
// area. The table keeps the paper's layout afterwards.
std::optional<PageBreaks> PaperPageBreaks(CGridCtrl& table, const DeviceCaps& paper, int screenDpiX);

// The renderer's preview steps: begin (lay out on the view, with the paper's pages), draw
// the page, end.
void RenderPreviewPage(CGridCtrl& table, DeviceContext* dc, int page, const PageBreaks* paperBreaks);

// The printer the preview stands for when there is none: A4 at 1200 dpi, printable to its
// edges, as a PDF of the sheet would be.
DeviceCaps A4PaperCaps();

// What the renderer reads from the table in preview mode: the printable size in 0.1 mm and
// where its top-left corner lies in the view's pixels.
void WritePreviewInputs(CGridCtrl& table, const PaperGeometry& geometry, QPoint printableOriginPixels);
