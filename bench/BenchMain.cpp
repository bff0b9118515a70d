#include "gdi/FontSubstitution.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// Labels need fonts and picture codecs, so every benchmark runs inside a QGuiApplication
// on the offscreen platform, as the command line does.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
