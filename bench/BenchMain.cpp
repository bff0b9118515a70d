#include "gdi/FontSubstitution.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#ifdef VENNORY_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
using BenchApplication = QGuiApplication;
#endif

// Labels need fonts and picture codecs, so every benchmark runs inside a QGuiApplication
// on the offscreen platform, as the command line does; widget benchmarks in a QApplication.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
