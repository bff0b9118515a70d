#include "PreviewPageRender.h"

#include "PageRenderer.h"
#include "gdi/RecordingDeviceContext.h"
#include "table/model/GridCtrl.h"

DeviceCaps A4PaperCaps()
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 1200;
    caps.physicalWidth = caps.horzRes = 9921;   // 210 mm
    caps.physicalHeight = caps.vertRes = 14031; // 297 mm
    return caps;
}

std::optional<PageBreaks> PaperPageBreaks(CGridCtrl& table, const DeviceCaps& paper, int screenDpiX)
{
    if (paper.horzRes <= 0 || paper.vertRes <= 0 || paper.logPixelsX <= 0 || paper.logPixelsY <= 0)
        return std::nullopt;
    // A table that is not scaled to the page is as wide as the screen shows it: the preview's
    // screen, as the preview's own begin step would set it.
    table.PrintState().displayTenthsPerUnit = screenDpiX > 0 ? 254.0f / float(screenDpiX) : 0.0f;
    RecordingDeviceContext paperDc(paper);
    PageRenderer printer(table);
    DocumentInfo printed;
    printer.BeginPrinting(&paperDc, &printed);
    printer.End(&paperDc, &printed);
    return printer.Breaks();
}

void RenderPreviewPage(CGridCtrl& table, DeviceContext* dc, int page, const PageBreaks* paperBreaks)
{
    if (!dc)
        return;
    PageRenderer renderer(table);
    DocumentInfo info;
    renderer.BeginPreview(dc, &info, paperBreaks);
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
