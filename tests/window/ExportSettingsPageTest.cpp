/*
 * Opens the 设置 window over a temporary settings file and finds the ExportSettingsPage among its
 * pages. It checks the defaults the page shows and when its width field is enabled. It also checks
 * what the OK and cancel buttons store through ExportChoiceStore, and what happens when the file
 * cannot be written. Each Open builds a fresh window, so reopening shows what was last stored.
 */
#include "window/settings/ExportSettingsPage.h"
#include "print/CurrentPrinter.h"
#include "settings/ExportChoice.h"
#include "window/settings/SettingsPages.h"
#include "window/settings/SettingsWindow.h"

#include "FakePrinter.h"
#include "ScriptedPrompts.h"
#include "TempHome.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The 设置 window over a settings file of its own, opened on the page 导出.
class ExportPageTest : public testing::Test {
protected:
    void Open()
    {
        // Reset before the search so that a page of a window replaced by this Open is never used.
        page = nullptr;
        window = std::make_unique<SettingsWindow>(MakeSettingsPages({prompts, printers, current, settingsFile}));
        // Stops at the first page that casts to ExportSettingsPage and shows it; the ASSERT fails
        // if no page does.
        for (int i = 0; i < window->pageCount() && !page; ++i)
            if ((page = qobject_cast<ExportSettingsPage*>(window->page(i))))
                window->ShowPage(i);
        ASSERT_NE(page, nullptr);
    }
    // Reads back through a separate store, so the test sees what reached the file and not the
    // page's own state.
    ExportChoice Stored() const { return ExportChoiceStore(settingsFile).Load(); }
    void TypeModule(const QString& text)
    {
        // selectAll makes the typed text replace the current value instead of being inserted into
        // it.
        page->moduleField()->selectAll();
        QTest::keyClicks(page->moduleField(), text);
    }

    TempHome dir;
    QString settingsFile = dir.file("vennory.conf");
    ScriptedPrompts prompts;
    FakePrinterPlatform printers;
    CurrentPrinter current;
    std::unique_ptr<SettingsWindow> window;
    ExportSettingsPage* page = nullptr;
};

TEST_F(ExportPageTest, OpensOnTheOldExportAndOffersTheWidthOnlyForVectors)
{
    Open();
    EXPECT_EQ(page->title(), "导出");
    EXPECT_TRUE(page->formatButton(ExportFormat::Bmp)->isChecked());
    EXPECT_TRUE(page->namesButton(ExportNames::Number)->isChecked());
    EXPECT_DOUBLE_EQ(page->moduleField()->value(), 0.33);
    // The default format is BMP, a raster format, so the width field is disabled; choosing SVG
    // enables it.
    EXPECT_FALSE(page->moduleField()->isEnabled());
    EXPECT_TRUE(page->exampleLabel()->text().contains("1.jpg"));

    page->formatButton(ExportFormat::Svg)->click();
    EXPECT_TRUE(page->moduleField()->isEnabled());
    page->namesButton(ExportNames::Text)->click();
    EXPECT_TRUE(page->exampleLabel()->text().contains("A0001-2.svg")) << page->exampleLabel()->text().toStdString();

    window->okButton()->click();
    EXPECT_EQ(Stored(), (ExportChoice{ExportFormat::Svg, ExportNames::Text, 0.33}));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExportPageTest, StoresWhatWasTypedOnOkOnlyAndShowsItAgain)
{
    Open();
    page->formatButton(ExportFormat::Pdf)->click();
    TypeModule("0.254");
    window->cancelButton()->click();
    // Cancel writes nothing, so the stored choice still equals a default ExportChoice.
    EXPECT_EQ(Stored(), ExportChoice()) << "取消 keeps nothing";

    Open();
    page->formatButton(ExportFormat::Pdf)->click();
    TypeModule("0.254");
    window->okButton()->click();
    EXPECT_EQ(Stored(), (ExportChoice{ExportFormat::Pdf, ExportNames::Number, 0.254}));

    Open();
    EXPECT_TRUE(page->formatButton(ExportFormat::Pdf)->isChecked());
    EXPECT_DOUBLE_EQ(page->moduleField()->value(), 0.254);
    // PNG has no use for the width, and keeps the one chosen for the vectors.
    page->formatButton(ExportFormat::Png)->click();
    window->okButton()->click();
    EXPECT_EQ(Stored(), (ExportChoice{ExportFormat::Png, ExportNames::Number, 0.254}));
}

TEST_F(ExportPageTest, ASettingsFileThatCannotBeWrittenIsSaidAndTheWindowStays)
{
    // A directory at the settings path makes writing the file fail.
    ASSERT_TRUE(QDir().mkpath(settingsFile)); // a folder where the file should be
    Open();
    page->formatButton(ExportFormat::Png)->click();
    window->okButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("抱歉~ 导出的设置保存失败!"));
    // After the failure message the dialog is not accepted, so the operator can try again.
    EXPECT_NE(window->result(), QDialog::Accepted);
}

} // namespace
