#include "PreviewPageRender.h"

#include "PageRenderer.h"
#include "table/GridCtrl.h"

void RenderPreviewPage(CGridCtrl& table, DeviceContext* dc, int page)
{
    if (!dc)
        return;
    PageRenderer renderer(table);
    DocumentInfo info;
    renderer.BeginPreview(dc, &info);
    info.currentPage = page;
    renderer.DrawPreviewPage(dc, &info);
    renderer.End(dc, &info);
}

void WritePreviewInputs(CGridCtrl& table, const PaperGeometry& geometry, QPoint printableOriginPixels)
{
    TablePrintState& state = table.PrintState();
    state.previewPrintableWidthTenths = geometry.printableWidth;
    state.previewPrintableHeightTenths = geometry.printableHeight;
    state.previewPrintableOrigin = printableOriginPixels;
}
