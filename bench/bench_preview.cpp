#include "BenchTables.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/PreviewMapping.h"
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
    static std::unique_ptr<CGridCtrl> sheet = BenchLabelSheet(BenchSerialRun(2500));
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

// One paint of page 1 of the view: the whole sheet paginated again, then the page drawn.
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
