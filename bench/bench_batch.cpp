#include "BenchTables.h"
#include "batch/DataTable.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<CGridCtrl> FreshDataTable()
{
    std::unique_ptr<CGridCtrl> table = CreateDesignedTable(DataTableDesign());
    InitDataTable(*table);
    return table;
}

} // namespace

// A serial run into an empty data table, as 按钮_生成流水数据 makes it.
static void BM_GenerateSerialRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BatchFeedback quiet;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CGridCtrl> table = FreshDataTable();
        state.ResumeTiming();
        const SerialRunResult result = GenerateSerialRows(*table, BenchSerialRun(rows), quiet);
        benchmark::DoNotOptimize(result.rowsAdded);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rows) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateSerialRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// A whole label run: every copy rendered and captured, then laid out on the sheet.
static void BM_GenerateLabelsAndSheet(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BatchFeedback quiet;
    std::unique_ptr<CGridCtrl> data = FreshDataTable();
    GenerateSerialRows(*data, BenchSerialRun(rows), quiet);
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
    LabelCanvas canvas;
    LabelImageList images;
    const LabelRenderSettings settings;
    for (auto _ : state) {
        const bool ran = GenerateLabels(*data, *sheet, canvas, settings, "4", images, quiet);
        benchmark::DoNotOptimize(ran);
    }
    state.counters["labels"] = double(images.size());
    state.counters["labels_per_s"] = benchmark::Counter(double(images.size()) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_GenerateLabelsAndSheet)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(3);
