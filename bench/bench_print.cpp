#include "barcode/LabelCanvas.h"
#include "batch/DataTable.h"
#include "batch/LabelRun.h"
#include "batch/SerialRows.h"
#include "print/PrintJob.h"
#include "print/qt/QtPrinterDevice.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The sheet of a label run of rows serial rows, copies labels each, four to a sheet row.
std::unique_ptr<CGridCtrl> LabelSheet(int rows, int copies)
{
    BatchFeedback quiet;
    std::unique_ptr<CGridCtrl> data = CreateDesignedTable(DataTableDesign());
    InitDataTable(*data);
    SerialRunInputs inputs;
    inputs.serial = "1";
    inputs.rowCount = QByteArray::number(rows);
    inputs.copies = QByteArray::number(copies);
    GenerateSerialRows(*data, inputs, quiet);
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
    LabelCanvas canvas;
    LabelImageList images;
    GenerateLabels(*data, *sheet, canvas, LabelRenderSettings{}, "4", images, quiet);
    return sheet;
}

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
    const std::unique_ptr<CGridCtrl> sheet = LabelSheet(rows, 4);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    PrintOutcome outcome = PrintOutcome::Failed;
    for (auto _ : state) {
        QtPrinterDevice printer(PdfFilePrinter(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        outcome = PrintTableOn(*sheet, QStringLiteral("bench"), printer);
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
