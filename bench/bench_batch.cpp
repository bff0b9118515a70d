#include "BenchTables.h"
#include "batch/DataTable.h"
#include "batch/LabelSession.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

#include <benchmark/benchmark.h>
#include <chrono>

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
        const SerialRunResult result = GenerateSerialRows(*table, SerialRun(rows), quiet);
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
    GenerateSerialRows(*data, SerialRun(rows), quiet);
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

// The label check after a run, against the run itself: every distinct label picture read
// back on every core. 2,500 rows of 4 copies is the operator's 10,000-label run (2,500
// pictures read); 10,000 rows of one copy reads a picture for every label. The counter check_ratio is (run + check) / run, measured in the same
// iterations, so machine load shows on both sides alike; the check may add at most 30 %.
// Measured on 2 shared cores: 1.18 (2,500 x 4) and 1.17 (10,000 x 1). As whole processes,
// `vennory sheet --count 2500 --copies 4` against the same with --no-verify: 1.06 wall
// (median of 5 pairs, 0.170 s against 0.165 s); 25,000 x 4: 1.11 (0.92 s against 0.87 s).
static void BM_LabelRunWithCheck(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BatchFeedback quiet;
    LabelSession session;
    session.InitDataTable();
    session.GenerateSerialRows(SerialRun(rows, int(state.range(1))), quiet);
    double runSeconds = 0, checkSeconds = 0;
    size_t findings = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = session.GenerateLabels(PreviewFrame{}, GbkText("4"), quiet);
        const auto ranAt = std::chrono::steady_clock::now();
        findings = session.CheckLabelRun().size();
        const auto checkedAt = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ran);
        runSeconds += std::chrono::duration<double>(ranAt - start).count();
        checkSeconds += std::chrono::duration<double>(checkedAt - ranAt).count();
        state.SetIterationTime(std::chrono::duration<double>(checkedAt - start).count());
    }
    state.counters["labels"] = double(session.labelImages().size());
    state.counters["findings"] = double(findings);
    state.counters["run_ms"] = 1000 * runSeconds / double(state.iterations());
    state.counters["check_ms"] = 1000 * checkSeconds / double(state.iterations());
    state.counters["check_ratio"] = (runSeconds + checkSeconds) / runSeconds;
}
BENCHMARK(BM_LabelRunWithCheck)
    ->Args({2500, 4})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
