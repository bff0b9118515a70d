#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "gdi/FontSubstitution.h"

// Sanitizer settings live in the test programs themselves, so that ctest, a debugger
// and a plain run of the binary all see the same ones.
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// Libraries that Qt loads once per process and never frees. Qt PDF's renderer keeps what
// it read of a file it failed to load (vennory verify on a damaged PDF) until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libX11\nleak:libxcb\nleak:libicu\nleak:libcups\n"
           "leak:libQt6Pdf\n";
}

namespace {

// Tests must not depend on the desktop they run on: no display, a 96-dpi screen, no
// font scaling, the C locale's number formats.
void PinTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_FONT_DPI");
    qputenv("LC_ALL", "C.UTF-8");
}

// The operator's settings file (printer calibrations, the 设置 window's choices) lives under
// XDG_CONFIG_HOME: a folder of each test's own, so that no test reads or writes the real
// ~/.config or what an earlier test of the same run stored, and programs a test starts
// inherit it.
class SettingsFolderPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        folder_.emplace();
        if (!folder_->isValid())
            qFatal("no temporary folder for the test's settings");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_->path()));
    }
    void OnTestEnd(const testing::TestInfo&) override { folder_.reset(); }

private:
    std::optional<QTemporaryDir> folder_;
};

} // namespace

// Every test program runs inside one QApplication on the offscreen platform: fonts,
// picture codecs and widgets then behave as in the program, without a display.
int main(int argc, char** argv)
{
    PinTestEnvironment();
    // What runs outside a test (start-up, the listing of tests) has a settings folder too.
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SettingsFolderPerTest);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
