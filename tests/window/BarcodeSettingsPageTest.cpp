/*
 * Tests the barcode page of the settings window against a settings file in a temporary home. The
 * fixture builds the window from its pages, finds the barcode page by casting each page in turn,
 * and reads stored options back through a fresh LabelOptionsStore on the same file. The tests
 * check that the page shows what was stored, that 确定 writes the edits and that a failed store
 * reports itself and keeps the window open. The last test opens the window from the toolbar and
 * checks that the session receives the options.
 */
#include "window/settings/BarcodeSettingsPage.h"
#include "window/settings/SettingsPages.h"
#include "window/settings/SettingsWindow.h"

#include "CommandFixture.h"
#include "FakePrinter.h"
#include "ScriptedPrompts.h"
#include "TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Members are initialised in declaration order, so dir must stay above settingsFile, which is
// built from dir.file.
class BarcodePageTest : public testing::Test {
protected:
    // Must run after settingsFile holds its final path, since the pages are built over that file;
    // the failing-store test relies on this by changing the path first.
    void Open()
    {
        window = std::make_unique<SettingsWindow>(MakeSettingsPages({prompts, printers, current, settingsFile}));
        // page(i) returns null past the last page, which ends the loop; if several pages cast, the
        // last one is kept.
        for (int i = 0; window->page(i); ++i) {
            if (auto* found = qobject_cast<BarcodeSettingsPage*>(window->page(i)))
                page = found;
        }
        ASSERT_NE(page, nullptr);
    }
    // A new store over the same file, so the result shows what reached the file rather than what
    // the page holds.
    LabelOptions Stored() const { return LabelOptionsStore(settingsFile).Load(); }

    TempHome dir;
    QString settingsFile = dir.file("vennory.conf");
    ScriptedPrompts prompts;
    FakePrinterPlatform printers;
    CurrentPrinter current;
    std::unique_ptr<SettingsWindow> window;
    BarcodeSettingsPage* page = nullptr;
};

TEST_F(BarcodePageTest, ShowsTheStoredOptionsAndOkStoresTheEdits)
{
    const LabelOptions stored{
        .checkCharacter = true, .showCheckCharacter = true, .ratio = BarRatio::TwoAndAHalf, .quietZone = 10};
    // Stored before Open, so the page loads these values when it is built.
    ASSERT_TRUE(LabelOptionsStore(settingsFile).Store(stored));
    Open();
    EXPECT_EQ(page->title(), "条码");
    EXPECT_TRUE(page->checkCharacterBox()->isChecked());
    EXPECT_TRUE(page->showCheckCharacterBox()->isChecked());
    EXPECT_EQ(page->ratioBox()->currentText(), "2.5");
    EXPECT_EQ(page->options(), stored);

    page->fullAsciiBox()->click();
    page->keepWidthBox()->click();
    page->ratioBox()->setCurrentIndex(page->ratioBox()->findText("3"));
    // Index 0 of the quiet-zone box is expected to store a quietZone of 3, as the comparison below
    // shows.
    page->quietZoneBox()->setCurrentIndex(0);
    window->okButton()->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(), (LabelOptions{.checkCharacter = true,
                                      .showCheckCharacter = true,
                                      .fullAscii = true,
                                      .ratio = BarRatio::Three,
                                      .quietZone = 3,
                                      .keepWidth = true}));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(BarcodePageTest, TheCheckCharacterIsShownOnlyWhenTheSymbolCarriesIt)
{
    Open();
    // With unchecked check character, the caption box starts disabled.
    EXPECT_EQ(page->options(), LabelOptions()) << "nothing stored: the defaults";
    EXPECT_FALSE(page->showCheckCharacterBox()->isEnabled());
    page->checkCharacterBox()->click();
    EXPECT_TRUE(page->showCheckCharacterBox()->isEnabled());
    page->showCheckCharacterBox()->click();
    EXPECT_TRUE(page->options().showCheckCharacter);
    page->checkCharacterBox()->click();
    EXPECT_FALSE(page->showCheckCharacterBox()->isEnabled());
    EXPECT_EQ(page->options(), LabelOptions()) << "no caption for a check character that is not there";
}

TEST_F(BarcodePageTest, AStoreThatFailsSaysSoAndKeepsTheWindowOpen)
{
    // A plain file named "blocked" takes the place of the folder, so writing blocked/vennory.conf
    // fails.
    ASSERT_TRUE(dir.write("blocked", "a file, not a folder"));
    settingsFile = dir.file("blocked/vennory.conf");
    Open();
    page->fullAsciiBox()->click();
    window->okButton()->click();
    EXPECT_NE(window->result(), QDialog::Accepted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains("条码的设置保存失败")) << prompts.messages[0].text.toStdString();
}

// 确定 on the page reaches the session at once: the next preview and run use the options.
using BarcodeSettingsCommandTest = CommandFixture;

TEST_F(BarcodeSettingsCommandTest, OkHandsTheStoredOptionsToTheSession)
{
    window->show();
    // The zero timer fires inside the modal loop that Click starts, once the settings window is
    // the active modal widget; without one the lambda returns and the check below fails.
    QTimer::singleShot(0, [] {
        auto* settings = qobject_cast<SettingsWindow*>(QApplication::activeModalWidget());
        if (!settings)
            return;
        for (int i = 0; settings->page(i); ++i) {
            if (auto* page = qobject_cast<BarcodeSettingsPage*>(settings->page(i))) {
                page->checkCharacterBox()->click();
                page->ratioBox()->setCurrentIndex(page->ratioBox()->findText("3"));
            }
        }
        settings->okButton()->click();
    });
    Click(kToolbarSettings);
    EXPECT_EQ(session.labelOptions(), (LabelOptions{.checkCharacter = true, .ratio = BarRatio::Three}));
    // The command wrote to the default store location, which later tests share, so the defaults
    // are written back.
    EXPECT_TRUE(LabelOptionsStore().Store({})) << "the defaults again for the tests after this one";
}

} // namespace
