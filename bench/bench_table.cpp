#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

// The serial run's work on the data table: append rows under the heading one by one, each
// with its row number, barcode text and copies, then read the texts back as the label run
// does. Appending must stay linear: compare the 10,000 and 100,000 row figures.

namespace {

void FillSerialRows(CGridCtrl& table, int rows)
{
    const GbkText copies = "4";
    for (int i = 1; i <= rows; ++i) {
        InsertRow(table, std::nullopt, i);
        SetCellValue(table, i, 0, CellValueKind::Text, int32_t(i));
        SetCellValue(table, i, 1, CellValueKind::Text, "AB" + FormatNumberG(1000000 + i) + "X");
        SetCellValue(table, i, 2, CellValueKind::Text, copies);
    }
}

void BM_AppendSerialRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = CreateDesignedTable(DataTableDesign());
        state.ResumeTiming();
        FillSerialRows(*table, rows);
        benchmark::DoNotOptimize(table->GetRowCount());
        state.PauseTiming();
        table.reset();
        // The allocator tidies the previous table's freed cells at its next large
        // request; do that while the clock stands, so each run pays for its own rows only.
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AppendSerialRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadSerialRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    auto table = CreateDesignedTable(DataTableDesign());
    FillSerialRows(*table, rows);
    for (auto _ : state) {
        int64_t bytes = 0;
        for (int i = 1; i <= rows; ++i) {
            const CellValue text = GetCellValue(*table, i, 1);
            const CellValue copies = GetCellValue(*table, i, 2);
            bytes += std::get<GbkText>(text).size() + std::get<GbkText>(copies).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadSerialRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
