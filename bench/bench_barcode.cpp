#include "barcode/LabelRenderer.h"

#include <benchmark/benchmark.h>

// One label as the label run makes it: render a 10-character text on the preview canvas
// and capture its picture as the run holds it.
static void BM_RenderAndCaptureLabel(benchmark::State& state)
{
    LabelCanvas canvas;
    const Code39PatternTable& patterns = StandardPatternTable();
    const QByteArray text = "AB00012345";
    for (auto _ : state) {
        RenderBarcode(kModuleScale, text, canvas, kPreviewFrameWidth, patterns);
        QImage picture = CaptureLabelImage(canvas);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["labels_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAndCaptureLabel)->Unit(benchmark::kMicrosecond);
