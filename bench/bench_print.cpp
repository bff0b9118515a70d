#include "BenchTables.h"
#include "print/PrintJob.h"
#include "print/qt/QtPrinterDevice.h"
#include "table/model/GridCtrl.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// How many pictures the PDF stores: each is one image object.
int ImageObjects(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return int(bytes.count("/Subtype /Image"));
}

} // namespace

// The 10,000-label sheet (2,500 rows of 4 copies) printed to an A4 PDF: every page drawn
// and recorded, then written. The sheet itself is made once, outside the timing.
static void BM_PrintSheetToPdf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(SerialRun(rows));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    PrintOutcome outcome = PrintOutcome::Failed;
    for (auto _ : state) {
        QtPrinterDevice printer(PdfFilePrinter(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        outcome = PrintTableOn(*sheet, QStringLiteral("bench"), printer).outcome;
        benchmark::DoNotOptimize(outcome);
    }
    if (outcome != PrintOutcome::Printed)
        state.SkipWithError("the PDF was not written");
    state.counters["labels"] = double(rows * 4);
    state.counters["pages"] = double(sheet->PrintState().layout.pageCount);
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["pdf_images"] = double(ImageObjects(pdf));
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintSheetToPdf)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(3);

// A long data table (a serial run, one copy each) printed to an A4 PDF, as `vennory print
// big.TMD --pdf` does: pages are drawn and written one at a time and each page's first
// row comes from one pass, so the time per row stays flat as the table grows and the
// memory is the table's own. rows_per_s at 100,000 and 400,000 rows shows it;
// bench/whole_runs.sh prints 1,000,000 and 2,000,000 rows as whole processes.
static void BM_PrintLongTableToPdf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const std::unique_ptr<CGridCtrl> data = MakeDataTable(SerialRun(rows, 1));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("table.pdf"));
    PrintOutcome outcome = PrintOutcome::Failed;
    for (auto _ : state) {
        QtPrinterDevice printer(PdfFilePrinter(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        outcome = PrintTableOn(*data, QStringLiteral("bench"), printer).outcome;
        benchmark::DoNotOptimize(outcome);
    }
    if (outcome != PrintOutcome::Printed)
        state.SkipWithError("the PDF was not written");
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages"] = double(data->PrintState().layout.pageCount);
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintLongTableToPdf)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);
