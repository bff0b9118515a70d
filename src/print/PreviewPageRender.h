#pragma once
#include "PaperGeometry.h"

#include <QPoint>
#include <functional>

class CGridCtrl;
class DeviceContext;

// Draws page N of a table into the preview view's device context, whose mapping is the
// view's; the preview inputs must be in the table already. Paginates first, every time.
using PreviewPageRenderer = std::function<void(CGridCtrl& table, DeviceContext* dc, int page)>;

// The renderer's preview steps: begin (paginate), draw the page, end.
void RenderPreviewPage(CGridCtrl& table, DeviceContext* dc, int page);

// What the renderer reads from the table in preview mode: the printable size in 0.1 mm and
// where its top-left corner lies in the view's pixels.
void WritePreviewInputs(CGridCtrl& table, const PaperGeometry& geometry, QPoint printableOriginPixels);
