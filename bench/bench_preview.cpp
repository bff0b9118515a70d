#include "BenchTables.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/PreviewMapping.h"
#include "print/PreviewPageRender.h"
#include "print/PreviewPainter.h"
#include "print/PreviewZoom.h"
#include "table/model/GridCtrl.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The 10,000-label sheet: 2,500 serial rows of four copies in four columns.
CGridCtrl& TenThousandLabelSheet()
{
    static std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(SerialRun(2500));
    return *sheet;
}

// The preview of a maximised window on a 96-dpi screen, A4 fitted to the height.
PreviewPaint OpeningFrame(QSize client)
{
    PreviewPaint frame;
    frame.screen.logPixelsX = frame.screen.logPixelsY = 96;
    frame.screen.horzRes = frame.screen.physicalWidth = client.width();
    frame.screen.vertRes = frame.screen.physicalHeight = client.height();
    RecordingDeviceContext screen(frame.screen);
    SetPreviewMapping(screen, PreviewZoom::kInitial);
    const QPoint paper = screen.LPtoDP(QPoint(frame.geometry.paperWidth + 100, frame.geometry.paperHeight + 100));
    frame.zoom = PreviewZoom::Fitted(QSize(paper.x(), paper.y()), client, PreviewZoom::FitMode::Height);
    return frame;
}

} // namespace

// One paint of page 1 on its own: the sheet's pages counted on the paper, then the page drawn.
static void BM_PreviewPaintPage1(benchmark::State& state)
{
    CGridCtrl& sheet = TenThousandLabelSheet();
    const QSize client(1366, 700);
    QImage view(client, QImage::Format_RGB32);
    PreviewPaint frame = OpeningFrame(client);
    frame.zoom = int(state.range(0)) > 0 ? int(state.range(0)) : frame.zoom;
    for (auto _ : state) {
        QPainter painter(&view);
        PaintPreview(painter, client, frame, &sheet, RenderPreviewPage);
    }
    state.counters["pages"] = sheet.PrintState().layout.pageCount;
    state.counters["rows"] = sheet.GetRowCount();
    state.counters["zoom"] = frame.zoom;
}
BENCHMARK(BM_PreviewPaintPage1)->Arg(0)->Arg(3000)->Unit(benchmark::kMillisecond);

// What the preview window does once per layout (opening, a margin or printer change): the
// sheet's pages counted on the paper, without painting.
static void BM_PreviewPageCount(benchmark::State& state)
{
    CGridCtrl& sheet = TenThousandLabelSheet();
    int pages = 0;
    for (auto _ : state) {
        const std::optional<PageBreaks> breaks = PaperPageBreaks(sheet, A4PaperCaps(), 96);
        pages = breaks ? breaks->PageCount() : 0;
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewPageCount)->Unit(benchmark::kMillisecond);

// One paint of page 1 as the view paints it: with the pages it counted once per layout.
static void BM_PreviewPaintCountedPages(benchmark::State& state)
{
    CGridCtrl& sheet = TenThousandLabelSheet();
    const QSize client(1366, 700);
    QImage view(client, QImage::Format_RGB32);
    PreviewPaint frame = OpeningFrame(client);
    frame.zoom = int(state.range(0)) > 0 ? int(state.range(0)) : frame.zoom;
    const std::optional<PageBreaks> breaks = PaperPageBreaks(sheet, frame.paper, frame.screen.logPixelsX);
    frame.paperBreaks = breaks ? &*breaks : nullptr;
    for (auto _ : state) {
        QPainter painter(&view);
        PaintPreview(painter, client, frame, &sheet, RenderPreviewPage);
    }
    state.counters["pages"] = sheet.PrintState().layout.pageCount;
    state.counters["zoom"] = frame.zoom;
}
BENCHMARK(BM_PreviewPaintCountedPages)->Arg(0)->Arg(3000)->Unit(benchmark::kMillisecond);
