#pragma once
#include "PaperGeometry.h"

#include <QPoint>
#include <functional>

class CGridCtrl;
class DeviceContext;

// Draws page N of a table into the preview view's device context, whose mapping is the
// view's; the preview inputs must be in the table already. Paginates first, every time.
// paper is the printer the pages are meant for.
using PreviewPageRenderer =
    std::function<void(CGridCtrl& table, DeviceContext* dc, int page, const DeviceCaps& paper)>;

// The renderer's preview steps: begin (paginate), draw the page, end.
//
// The page breaks are those of the paper. Paginated on the view's coarse pixels alone,
// the margins round differently at every zoom and a page could end a row earlier or later
// than the printed one; so the rows of each page are counted as the printer will count
// them, and the view draws those rows at its own scale.
void RenderPreviewPage(CGridCtrl& table, DeviceContext* dc, int page, const DeviceCaps& paper);

// The printer the preview stands for when there is none: A4 at 1200 dpi, printable to its
// edges, as a PDF of the sheet would be.
DeviceCaps A4PaperCaps();

// What the renderer reads from the table in preview mode: the printable size in 0.1 mm and
// where its top-left corner lies in the view's pixels.
void WritePreviewInputs(CGridCtrl& table, const PaperGeometry& geometry, QPoint printableOriginPixels);
