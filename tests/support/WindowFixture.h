#pragma once
#include "batch/LabelSession.h"
#include "home/ProgramDirectory.h"
#include "window/MainWindow.h"

#include "TempHome.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A main window over a throw-away program directory. Write "code.txt" into home before
// Open() to give the window a serial number.
class WindowFixture : public testing::Test {
protected:
    void Open() { window = std::make_unique<MainWindow>(session, ProgramDirectory(home.path())); }

    // Shown and active, for tests that need the keyboard focus to move.
    void OpenShown()
    {
        Open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class Widget = QWidget>
    Widget* Find(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TempHome home;
    LabelSession session;
    std::unique_ptr<MainWindow> window;
};
