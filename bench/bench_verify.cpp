#include "barcode/LabelRenderer.h"
#include "verify/Code39Reader.h"

#include <benchmark/benchmark.h>

// One label picture read back, as the label check reads each distinct picture of a run:
// the one-bit picture the run holds, and the same picture in 8-bit grey (read in place).
static void BM_ReadOneLabel(benchmark::State& state)
{
    QImage label = RenderLabelImage(GbkText("100000123"));
    if (state.range(0) == 1)
        label = label.convertToFormat(QImage::Format_Grayscale8);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadOneCode39(label));
    state.counters["labels_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadOneLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_ConvertLabelToGrey(benchmark::State& state)
{
    const QImage label = RenderLabelImage(GbkText("100000123"));
    for (auto _ : state)
        benchmark::DoNotOptimize(label.convertToFormat(QImage::Format_Grayscale8));
}
BENCHMARK(BM_ConvertLabelToGrey)->Unit(benchmark::kMicrosecond);
