#include "stock/StockLibrary.h"

#include <benchmark/benchmark.h>

// The label-template library as `vennory stock` and the settings window read it: every file
// of the installed glabels-data (about 1,750 products in 35 files, 760 KB) from the page
// cache, parsed, equivalents resolved and sorted; then one search of the kind an operator
// types into the product field, over all of them.
namespace {

StockFolders InstalledOnly() { return {DefaultStockFolders().library, QString()}; }

void BM_ReadInstalledLibrary(benchmark::State& state)
{
    const StockFolders folders = InstalledOnly();
    if (folders.library.isEmpty()) {
        state.SkipWithError("the template library (glabels-data) is not installed");
        return;
    }
    qsizetype products = 0;
    for (auto _ : state) {
        const StockLibrary library = StockLibrary::Read(folders);
        products = library.products().size();
        benchmark::DoNotOptimize(products);
    }
    state.counters["products"] = double(products);
    state.counters["products/s"] = benchmark::Counter(double(products) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadInstalledLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchInstalledLibrary(benchmark::State& state)
{
    const StockFolders folders = InstalledOnly();
    if (folders.library.isEmpty()) {
        state.SkipWithError("the template library (glabels-data) is not installed");
        return;
    }
    const StockLibrary library = StockLibrary::Read(folders);
    qsizetype found = 0;
    for (auto _ : state) {
        found = library.Search(QStringLiteral("Avery 63.5")).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    state.counters["products/s"] = benchmark::Counter(double(library.products().size()) * state.iterations(),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchInstalledLibrary)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
