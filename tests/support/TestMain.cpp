#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "gdi/FontSubstitution.h"

// Every test program runs inside one QApplication on the offscreen platform: fonts,
// picture codecs and widgets then behave as in the program, without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    return RUN_ALL_TESTS();
}
