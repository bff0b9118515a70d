#include "barcode/LabelRenderer.h"
#include "table/file/TableFile.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A label sheet as the label run leaves it: 1,000 labels of 218 x 60 pixels (six characters
// each), 250 serials of four copies sharing one one-bit picture, in four picture columns,
// saved to and opened from a file that sits in the page cache. About 39 MB, nearly all of
// it pictures: the file holds every copy's bitmap.
namespace {

constexpr int kLabels = 1000;
constexpr int kColumns = 4;

std::unique_ptr<CGridCtrl> LabelSheet()
{
    auto sheet = CreateDesignedTable(LayoutTableDesign());
    sheet->SetColumnCount(kColumns);
    for (int column = 0; column < kColumns; ++column)
        SetColumnKind(*sheet, column, 6);
    sheet->SetRowCount(kLabels / kColumns);
    QImage picture;
    for (int i = 0; i < kLabels; ++i) {
        if (i % kColumns == 0)
            picture = RenderLabelImage(QByteArray::number(100000 + i / kColumns));
        sheet->SetCellPicture(i / kColumns, i % kColumns, picture);
    }
    return sheet;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<CGridCtrl> sheet = LabelSheet();
    QString path = dir.filePath(QStringLiteral("sheet.TXM"));
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_SaveLabelSheet(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        if (!SaveTableFile(*f.sheet, f.path))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.path).size());
}
BENCHMARK(BM_SaveLabelSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLabelSheet(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!SaveTableFile(*f.sheet, f.path)) {
        state.SkipWithError("save failed");
        return;
    }
    auto table = CreateDesignedTable(LayoutTableDesign());
    for (auto _ : state) {
        if (!LoadTableFile(*table, f.path))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.path).size());
}
BENCHMARK(BM_LoadLabelSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
