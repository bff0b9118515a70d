#include "BenchTables.h"
#include "batch/LabelRun.h"
#include "print/PrintJob.h"
#include "print/StockPrintJob.h"
#include "print/qt/QtPrinterDevice.h"
#include "stock/StockLibrary.h"
#include "table/model/GridCtrl.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The processor time the process has used: on a machine shared with other work the wall
// clock counts their time too, this counts only ours (the writes' system time included).
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

// The operator's 10,000 labels (2,500 rows of 4 copies) printed onto A4 sheets of Avery
// L7160 to a PDF, each label drawn at the PDF's resolution on its die-cut place, against
// today's table printing of the same run to a PDF, measured side by side in each iteration
// so that the ratio holds whatever else the machine does. The time is the stock print's;
// ratio is stock over table for the time and for the file's size. The run, its sheet and
// the library are made once, outside the timing.
static void BM_StockPrintVsTable(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const SerialRunInputs run = SerialRun(rows);
    const std::unique_ptr<CGridCtrl> data = MakeDataTable(run);
    const std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(run);
    const StockLibrary library = StockLibrary::Read(DefaultStockFolders());
    const StockProduct* product = library.Find(QStringLiteral("Avery L7160"));
    if (!product) {
        state.SkipWithError("Avery L7160 is not installed (glabels-data)");
        return;
    }
    StockPrintRequest request;
    request.texts = LabelRunTexts(*data);
    request.product = product;

    QTemporaryDir folder;
    const QString tablePdf = folder.filePath(QStringLiteral("table.pdf"));
    const QString stockPdf = folder.filePath(QStringLiteral("stock.pdf"));
    double tableSeconds = 0, stockSeconds = 0, tableCpu = 0, stockCpu = 0;
    bool printed = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        QtPrinterDevice tablePrinter(PdfFilePrinter(tablePdf, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        printed &= PrintTableOn(*sheet, QStringLiteral("bench"), tablePrinter).outcome == PrintOutcome::Printed;
        const auto middle = std::chrono::steady_clock::now();
        const double cpuMiddle = CpuSeconds();
        QtPrinterDevice stockPrinter(PdfFilePrinter(stockPdf, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        const StockPrintResult result = PrintOnStock(request, stockPrinter, QStringLiteral("bench"));
        printed &= result.result.outcome == PrintOutcome::Printed;
        const auto end = std::chrono::steady_clock::now();
        const double cpuEnd = CpuSeconds();
        tableCpu += cpuMiddle - cpuStart;
        stockCpu += cpuEnd - cpuMiddle;
        tableSeconds += Seconds(middle - start);
        stockSeconds += Seconds(end - middle);
        state.SetIterationTime(Seconds(end - middle));
    }
    if (!printed)
        state.SkipWithError("a PDF was not written");
    const double tableMB = double(QFileInfo(tablePdf).size()) / (1024.0 * 1024.0);
    const double stockMB = double(QFileInfo(stockPdf).size()) / (1024.0 * 1024.0);
    state.counters["labels"] = double(request.texts.size());
    state.counters["table_s"] = tableSeconds / double(state.iterations());
    state.counters["stock_s"] = stockSeconds / double(state.iterations());
    state.counters["time_ratio"] = stockSeconds / tableSeconds;
    state.counters["table_cpu_s"] = tableCpu / double(state.iterations());
    state.counters["stock_cpu_s"] = stockCpu / double(state.iterations());
    state.counters["cpu_ratio"] = stockCpu / tableCpu;
    state.counters["table_MB"] = tableMB;
    state.counters["stock_MB"] = stockMB;
    state.counters["size_ratio"] = stockMB / tableMB;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StockPrintVsTable)->Arg(2500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
