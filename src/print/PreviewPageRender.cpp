#include "PreviewPageRender.h"

#include "PageRenderer.h"
#include "gdi/RecordingDeviceContext.h"
#include "table/model/GridCtrl.h"

namespace {

// The print-mode pagination of the table on the given paper, then the preview's own layout
// with the paper's body height and page count.
void AlignPageBreaksWithPaper(CGridCtrl& table, const DeviceCaps& paper, DocumentInfo& info)
{
    if (paper.horzRes <= 0 || paper.vertRes <= 0 || paper.logPixelsX <= 0 || paper.logPixelsY <= 0)
        return;
    PageLayout preview = table.PrintState().layout;
    RecordingDeviceContext paperDc(paper);
    PageRenderer printer(table);
    DocumentInfo printed;
    printer.BeginPrinting(&paperDc, &printed);
    printer.End(&paperDc, &printed);
    const PageLayout& onPaper = table.PrintState().layout;
    preview.bodyHeight = onPaper.bodyHeight;
    preview.pageCount = onPaper.pageCount;
    table.PrintState().layout = preview;
    info.lastPage = preview.pageCount;
}

} // namespace

DeviceCaps A4PaperCaps()
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 1200;
    caps.physicalWidth = caps.horzRes = 9921;  // 210 mm
    caps.physicalHeight = caps.vertRes = 14031; // 297 mm
    return caps;
}

void RenderPreviewPage(CGridCtrl& table, DeviceContext* dc, int page, const DeviceCaps& paper)
{
    if (!dc)
        return;
    PageRenderer renderer(table);
    DocumentInfo info;
    renderer.BeginPreview(dc, &info);
    AlignPageBreaksWithPaper(table, paper, info);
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
