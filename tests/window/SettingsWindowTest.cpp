/*
 * Tests for the modal settings window and its pages, driven only through the widgets and the
 * stores they write. Recording pages show how the window checks every page before it stores any,
 * which page it shows after a refusal, and that cancel leaves the pages alone. The printer page
 * and the 校验 page are then built by MakeSettingsPages over a private settings file, scripted
 * prompts and fake printers. Each Open builds a fresh window from the fixture's fields, so a test
 * changes the current printer, default printer or file path and then reopens. The last tests open
 * the window from the toolbar and check that its button is never disabled.
 */
#include "window/settings/SettingsWindow.h"
#include "settings/CalibrationStore.h"
#include "window/settings/CalibrationField.h"
#include "window/settings/PrinterSettingsPage.h"
#include "window/settings/SettingsPages.h"
#include "window/settings/VerifySettingsPage.h"

#include "CommandFixture.h"
#include "FakePrinter.h"
#include "ScriptedPrompts.h"
#include "TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- the frame

// A page that records what the window asks of it, and refuses on request.
class RecordingPage : public SettingsPage {
public:
    // Only a reference to the vector is kept, so the vector must outlive the page; Frame declares
    // it before the window for that reason.
    RecordingPage(QString title, std::vector<QString>& calls) : title_(std::move(title)), calls_(calls) {}

    // Public flags a test flips between clicks; Check and Store still record their call when they
    // refuse.
    bool refuseCheck = false;
    bool refuseStore = false;

    QString title() const override { return title_; }
    // Each call appends title plus verb, e.g. "甲:load", so one vector shows the order of calls
    // across both pages.
    void Load() override { calls_.push_back(title_ + ":load"); }
    bool Check() override
    {
        calls_.push_back(title_ + ":check");
        return !refuseCheck;
    }
    bool Store() override
    {
        calls_.push_back(title_ + ":store");
        return !refuseStore;
    }

private:
    QString title_;
    std::vector<QString>& calls_;
};

struct Frame {
    // Declared first, so it is destroyed after the window and the pages that write into it.
    std::vector<QString> calls;
    RecordingPage* first = nullptr;
    RecordingPage* second = nullptr;
    std::unique_ptr<SettingsWindow> window;

    Frame()
    {
        std::vector<std::unique_ptr<SettingsPage>> pages;
        pages.push_back(std::make_unique<RecordingPage>("甲", calls));
        pages.push_back(std::make_unique<RecordingPage>("乙", calls));
        // Pointers are taken before the vector moves into the window; tests compare currentPage()
        // against them.
        first = static_cast<RecordingPage*>(pages[0].get());
        second = static_cast<RecordingPage*>(pages[1].get());
        window = std::make_unique<SettingsWindow>(std::move(pages));
    }
};

TEST(SettingsWindow, ListsItsPagesAndLoadsEachAsItOpens)
{
    Frame frame;
    EXPECT_EQ(frame.window->windowTitle(), "设置");
    EXPECT_TRUE(frame.window->isModal());
    ASSERT_EQ(frame.window->pageList()->count(), 2);
    EXPECT_EQ(frame.window->pageList()->item(0)->text(), "甲");
    EXPECT_EQ(frame.window->pageList()->item(1)->text(), "乙");
    EXPECT_EQ(frame.window->currentPage(), frame.first);
    // Both pages are loaded by the constructor, in list order, before any page is shown or
    // clicked.
    EXPECT_EQ(frame.calls, (std::vector<QString>{"甲:load", "乙:load"}));

    // Setting the list row stands for a click in the list; the shown page follows the row.
    frame.window->pageList()->setCurrentRow(1);
    EXPECT_EQ(frame.window->currentPage(), frame.second) << "a click in the list shows that page";
}

TEST(SettingsWindow, OkChecksEveryPageBeforeAnyStores)
{
    Frame frame;
    // Drops the two load entries, so only what OK asks of the pages is compared.
    frame.calls.clear();
    frame.window->okButton()->click();
    // Every Check comes before any Store, so a page refusing late can still stop all storing.
    EXPECT_EQ(frame.calls, (std::vector<QString>{"甲:check", "乙:check", "甲:store", "乙:store"}));
    EXPECT_EQ(frame.window->result(), QDialog::Accepted);
}

TEST(SettingsWindow, ARefusingPageIsShownAndNothingIsStored)
{
    Frame frame;
    frame.second->refuseCheck = true;
    frame.calls.clear();
    frame.window->okButton()->click();
    // The second page refuses its check, so no page is stored at all, not even the first, which
    // passed.
    EXPECT_EQ(frame.calls, (std::vector<QString>{"甲:check", "乙:check"}));
    EXPECT_EQ(frame.window->currentPage(), frame.second);
    EXPECT_NE(frame.window->result(), QDialog::Accepted);

    // A page that cannot store keeps the window open on it as well.
    frame.second->refuseCheck = false;
    // The first page's store fails, so the second page's store is never called and the window
    // moves back to the first page.
    frame.first->refuseStore = true;
    // Starts on the second page, so the later switch proves the window shows the page whose store
    // failed.
    frame.window->ShowPage(1);
    frame.calls.clear();
    frame.window->okButton()->click();
    EXPECT_EQ(frame.calls, (std::vector<QString>{"甲:check", "乙:check", "甲:store"}));
    EXPECT_EQ(frame.window->currentPage(), frame.first);
    EXPECT_NE(frame.window->result(), QDialog::Accepted);
}

TEST(SettingsWindow, CancelAsksNoPageAnything)
{
    Frame frame;
    frame.calls.clear();
    frame.window->cancelButton()->click();
    // Cancel calls neither Check nor Store on any page.
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(frame.window->result(), QDialog::Rejected);
}

// ---------------------------------------------------------------- the page 打印机

PrinterCalibration Calibration(int offsetX, int offsetY, int scaleX, int scaleY)
{
    // Fields are tenths of the shown value: Calibration(15, -8, 1004, 998) shows as "1.5", "-0.8",
    // "100.4", "99.8".
    return {offsetX, offsetY, scaleX, scaleY};
}

// The 设置 window over a settings file of its own, with two queues ("Office" and "Labels")
// and PDF files on fake printers.
class PrinterPageTest : public testing::Test {
protected:
    PrinterPageTest()
    {
        // Each queue is a separate fake printer on A4 at 300 dpi whose calibration name is its
        // queue name.
        for (const char* name : {"Office", "Labels"}) {
            auto printer = std::make_shared<FakePrinter>(A4At300Dpi());
            printer->calibrationName = name;
            printers.queueNames.append(name);
            printers.queues[name] = printer;
        }
        pdf->calibrationName = CalibrationStore::PdfPrinterName();
        printers.pdfPrinter = pdf;
    }

    void Open()
    {
        // Replacing the window destroys the previous one; the printer page is expected at index 0.
        window = std::make_unique<SettingsWindow>(MakeSettingsPages({prompts, printers, current, settingsFile}));
        page = qobject_cast<PrinterSettingsPage*>(window->page(0));
        ASSERT_NE(page, nullptr);
    }

    // The cast relies on the fixture filling queues only with FakePrinter; at() throws once a test
    // has erased the name.
    FakePrinter& Queue(const char* name) { return static_cast<FakePrinter&>(*printers.queues.at(name)); }
    CalibrationField* Field(PrinterSettingsPage::Field which) const { return page->field(which); }
    // Reads the field's inner line edit, so text the field has not accepted as a value is still
    // compared.
    QString Text(PrinterSettingsPage::Field which) const { return Field(which)->findChild<QLineEdit*>()->text(); }
    QStringList Texts() const
    {
        return {Text(PrinterSettingsPage::kOffsetX), Text(PrinterSettingsPage::kOffsetY),
                Text(PrinterSettingsPage::kScaleX), Text(PrinterSettingsPage::kScaleY)};
    }
    void Choose(const QString& printer)
    {
        // The ASSERT inside a void helper only returns from the helper; the test goes on unless it
        // checks for a fatal failure.
        const QList<QListWidgetItem*> items = page->printerList()->findItems(printer, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << printer.toStdString();
        page->printerList()->setCurrentItem(items.first());
    }
    // A click on the printer's row, and whatever the page does once the click is over.
    void ClickPrinter(const QString& printer)
    {
        QListWidget* list = page->printerList();
        const QList<QListWidgetItem*> items = list->findItems(printer, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << printer.toStdString();
        // A real mouse click on the row's centre, unlike Choose, so the page can react to the
        // click and refuse it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
        // Runs whatever the page queued after the click, such as putting the selection back.
        QCoreApplication::processEvents();
    }
    // What the operator types over the field's whole text.
    void Type(PrinterSettingsPage::Field which, const QString& text)
    {
        // Select all and Delete empty the field first, so each typed character meets the field's
        // input rules on its own.
        Field(which)->selectAll();
        QTest::keyClick(Field(which), Qt::Key_Delete);
        QTest::keyClicks(Field(which), text);
    }
    // A fresh store reads the file each time, so this shows what was written, not what the page
    // holds.
    PrinterCalibration Stored(const QString& printer) const { return CalibrationStore(settingsFile).For(printer); }
    bool Store(const QString& printer, const PrinterCalibration& c)
    {
        return CalibrationStore(settingsFile).Store(printer, c);
    }

    // Declared before settingsFile, whose initialiser calls dir.file; members initialise in
    // declaration order.
    TempHome dir;
    QString settingsFile = dir.file("vennory.conf");
    ScriptedPrompts prompts;
    FakePrinterPlatform printers;
    std::shared_ptr<FakePrinter> pdf = std::make_shared<FakePrinter>(A4At300Dpi());
    CurrentPrinter current;
    std::unique_ptr<SettingsWindow> window;
    PrinterSettingsPage* page = nullptr;
};

TEST_F(PrinterPageTest, ListsEveryQueueAndPdfAndOpensOnTheCurrentPrinter)
{
    ASSERT_TRUE(Store("Labels", Calibration(15, -8, 1004, 998)));
    current.printer = printers.queues.at("Labels");
    Open();
    EXPECT_EQ(page->title(), "打印机");
    QStringList listed;
    for (int row = 0; row < page->printerList()->count(); ++row)
        listed << page->printerList()->item(row)->text();
    EXPECT_EQ(listed, (QStringList{"Office", "Labels", "PDF"}));
    // A set current printer is shown first, ahead of the list order.
    EXPECT_EQ(page->shownPrinter(), "Labels");
    EXPECT_EQ(Texts(), (QStringList{"1.5", "-0.8", "100.4", "99.8"}));

    Choose("Office");
    // Office has nothing stored, so it shows the defaults 0, 0, 1000 and 1000 tenths.
    EXPECT_EQ(Texts(), (QStringList{"0.0", "0.0", "100.0", "100.0"}));
    Choose("Labels");
    // Switching back shows Labels' stored values again.
    EXPECT_EQ(Texts(), (QStringList{"1.5", "-0.8", "100.4", "99.8"}));
}

TEST_F(PrinterPageTest, WithoutACurrentPrinterTheSystemDefaultComesFirst)
{
    printers.defaultPrinter = pdf;
    Open();
    // With no current printer the system default is shown, here the PDF printer.
    EXPECT_EQ(page->shownPrinter(), "PDF");

    printers.defaultPrinter = nullptr;
    Open();
    EXPECT_EQ(page->shownPrinter(), "Office") << "else the first in the list";
}

TEST_F(PrinterPageTest, UpDownStepsByATenthWithinTheRange)
{
    Open();
    CalibrationField* offset = Field(PrinterSettingsPage::kOffsetX);
    offset->stepUp();
    offset->stepUp();
    // Two steps up from 0 give 2 tenths, shown "0.2"; one Down key then leaves 1.
    EXPECT_EQ(Text(PrinterSettingsPage::kOffsetX), "0.2");
    QTest::keyClick(offset, Qt::Key_Down);
    EXPECT_EQ(offset->tenths(), 1);
    offset->SetTenths(499);
    offset->stepBy(5);
    // 499 plus 5 would be 504 tenths, but the offset stops at 500, the "50.0" upper bound.
    EXPECT_EQ(Text(PrinterSettingsPage::kOffsetX), "50.0") << "stops at the highest offset";
    CalibrationField* scale = Field(PrinterSettingsPage::kScaleY);
    scale->SetTenths(901);
    scale->stepBy(-3);
    // 901 minus 3 would be 898, but the scale stops at 900, its 90.0 lower bound.
    EXPECT_EQ(scale->tenths(), 900);
}

TEST_F(PrinterPageTest, OkStoresTheEditsOfEveryPrinterAndCancelNone)
{
    ASSERT_TRUE(Store("Office", Calibration(10, 10, 1000, 1000)));
    // Cancel runs first and OK second, each on a fresh window with the same edits, so cancel is
    // proved to write nothing before OK writes.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "确定" : "取消");
        current.printer = printers.queues.at("Office");
        Open();
        Field(PrinterSettingsPage::kOffsetX)->stepBy(3);
        Choose("PDF");
        Type(PrinterSettingsPage::kScaleY, "101.5");
        Type(PrinterSettingsPage::kOffsetY, "-2");
        Choose("Office");
        // Office's edit, 10 plus 3 tenths shown "1.3", is kept while the PDF printer is shown and
        // returns with Office.
        EXPECT_EQ(Texts(), (QStringList{"1.3", "1.0", "100.0", "100.0"})) << "an edit survives a switch";
        (ok ? window->okButton() : window->cancelButton())->click();
        EXPECT_EQ(window->result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_TRUE(prompts.messages.empty());
        if (!ok) {
            EXPECT_EQ(Stored("Office"), Calibration(10, 10, 1000, 1000));
            // One entry means cancel added nothing for the PDF printer either.
            EXPECT_EQ(CalibrationStore(settingsFile).All().size(), 1u);
        }
    }
    EXPECT_EQ(Stored("Office"), Calibration(13, 10, 1000, 1000));
    // The PDF edits: "-2" becomes -20 tenths and "101.5" becomes 1015.
    EXPECT_EQ(Stored("PDF"), Calibration(0, -20, 1000, 1015));
    // Labels was never edited, so it reads as a default-constructed calibration.
    EXPECT_EQ(Stored("Labels"), PrinterCalibration());

    // The next window shows what was stored.
    current.printer = pdf;
    Open();
    EXPECT_EQ(Texts(), (QStringList{"0.0", "-2.0", "100.0", "101.5"}));
}

TEST_F(PrinterPageTest, RestoreDefaultsTouchesOnlyTheShownPrinter)
{
    ASSERT_TRUE(Store("Office", Calibration(-35, 22, 950, 1050)));
    ASSERT_TRUE(Store("Labels", Calibration(5, 5, 1001, 1001)));
    current.printer = printers.queues.at("Office");
    Open();
    page->defaultsButton()->click();
    EXPECT_EQ(Texts(), (QStringList{"0.0", "0.0", "100.0", "100.0"}));
    // The defaults button changes only the fields; the file still holds Office's old values until
    // OK.
    EXPECT_EQ(Stored("Office"), Calibration(-35, 22, 950, 1050)) << "only 确定 stores";
    window->okButton()->click();
    EXPECT_EQ(Stored("Office"), PrinterCalibration());
    // Labels is untouched because only the shown printer's fields were reset.
    EXPECT_EQ(Stored("Labels"), Calibration(5, 5, 1001, 1001));
}

// What the operator types, and what the page makes of it: nothing unreadable or out of
// range ever reaches the settings file.
struct TypedCase {
    PrinterSettingsPage::Field field;
    const char* typed;
    const char* shown; // the field's text afterwards
    bool refused;      // 确定 is refused with a message naming the field
};

// Values lie just past the bounds found by stepping: 60 and -50.1 past the ±50.0 offsets, 89.9 and
// 110.1 past the 90.0 to 110.0 scales; "3.45" loses its second decimal as it is typed.
const TypedCase kTypedCases[] = {
    {PrinterSettingsPage::kOffsetX, "abc", "", true},        // letters are not taken: an empty field
    {PrinterSettingsPage::kOffsetX, "60", "60", true},       // out of range stays as typed
    {PrinterSettingsPage::kOffsetY, "-50.1", "-50.1", true}, //
    {PrinterSettingsPage::kScaleX, "89.9", "89.9", true},    //
    {PrinterSettingsPage::kScaleY, "110.1", "110.1", true},  //
    {PrinterSettingsPage::kScaleY, "-", "-", true},          //
    {PrinterSettingsPage::kOffsetX, "1,2", "12", false},     // the comma is not taken
    {PrinterSettingsPage::kOffsetY, "3.45", "3.4", false},   // one decimal only
};

TEST_F(PrinterPageTest, BadTypedValuesAreNeverStored)
{
    // Each case starts from a removed settings file and a fresh window, so no earlier case can
    // leave a file behind.
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.typed);
        prompts.messages.clear();
        QFile::remove(settingsFile);
        Open();
        // The window is shown and activated so that focus and key events reach the field.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Field(c.field)->setFocus();
        Type(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.shown);
        // Cases that are not refused have a readable value in range, so OK stores it and closes.
        if (!c.refused) {
            window->okButton()->click();
            EXPECT_EQ(window->result(), QDialog::Accepted);
            continue;
        }
        // Leaving the field, Enter in it, another printer, 打印校准页 and 确定: the text
        // stays, and each says what is wrong.
        Field(PrinterSettingsPage::Field((c.field + 1) % PrinterSettingsPage::kFieldCount))->setFocus();
        QTest::keyClick(Field(c.field), Qt::Key_Return);
        // With a bad field the click on Labels is undone: both the current row and the selection
        // stay on Office.
        ClickPrinter("Labels");
        EXPECT_EQ(page->printerList()->currentItem()->text(), "Office");
        ASSERT_EQ(page->printerList()->selectedItems().size(), 1);
        EXPECT_EQ(page->printerList()->selectedItems()[0]->text(), "Office") << "the list shows the printer shown";
        page->calibrationPageButton()->click();
        window->okButton()->click();
        EXPECT_EQ(Text(c.field), c.shown);
        EXPECT_EQ(page->shownPrinter(), "Office");
        // No document was opened on Office, so the calibration page button printed nothing.
        EXPECT_TRUE(Queue("Office").opened.empty());
        EXPECT_NE(window->result(), QDialog::Accepted);
        // Each refusal may give its own message; every message given must name the bad field.
        ASSERT_GE(prompts.messages.size(), 3u);
        for (const ScriptedPrompts::Message& message : prompts.messages) {
            EXPECT_TRUE(message.text.contains(c.field == PrinterSettingsPage::kOffsetX   ? "X 偏移"
                                              : c.field == PrinterSettingsPage::kOffsetY ? "Y 偏移"
                                              : c.field == PrinterSettingsPage::kScaleX  ? "X 缩放"
                                                                                         : "Y 缩放"))
                << message.text.toStdString();
        }
        EXPECT_FALSE(QFile::exists(settingsFile)) << "nothing stored";
        // Closes this window before the next case replaces it.
        window->reject();
    }
}

TEST_F(PrinterPageTest, AStoreThatFailsSaysSoAndKeepsTheWindowOpen)
{
    // A file where the settings folder would be: the file cannot be written, even by root.
    ASSERT_TRUE(dir.write("blocked", "a file, not a folder"));
    // The folder part of the path is a regular file, so the settings file cannot be created
    // whatever the permissions.
    settingsFile = dir.file("blocked/vennory.conf");
    Open();
    Field(PrinterSettingsPage::kOffsetX)->stepBy(1);
    window->okButton()->click();
    EXPECT_NE(window->result(), QDialog::Accepted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains("保存失败")) << prompts.messages[0].text.toStdString();
    // With no current or default printer Office is shown, and the failure message names it.
    EXPECT_TRUE(prompts.messages[0].text.contains("Office"));
}

TEST_F(PrinterPageTest, TheCalibrationPageIsPrintedWithTheFieldsValues)
{
    ASSERT_TRUE(Store("Labels", Calibration(1, 1, 1001, 1001)));
    current.printer = printers.queues.at("Labels");
    Open();
    // Typed values become 20, -15 and 1005 tenths; Y scale keeps the stored 1001.
    Type(PrinterSettingsPage::kOffsetX, "2");
    Type(PrinterSettingsPage::kOffsetY, "-1.5");
    Type(PrinterSettingsPage::kScaleX, "100.5");
    page->calibrationPageButton()->click();
    FakePrinter& labels = Queue("Labels");
    ASSERT_EQ(labels.delivered.size(), 1u);
    EXPECT_EQ(labels.delivered[0].pages.size(), 1u);
    EXPECT_FALSE(labels.delivered[0].pages[0].empty());
    // The printer receives the fields' calibration at print time, not the stored one, which stays
    // unchanged.
    EXPECT_EQ(labels.Calibration(), Calibration(20, -15, 1005, 1001));
    EXPECT_TRUE(prompts.messages.empty()) << "success needs no message";
    EXPECT_EQ(Stored("Labels"), Calibration(1, 1, 1001, 1001)) << "printing stores nothing";
    EXPECT_TRUE(Queue("Office").opened.empty());
}

TEST_F(PrinterPageTest, APdfCalibrationPageAsksForItsFileFirst)
{
    current.printer = pdf;
    Open();
    Type(PrinterSettingsPage::kScaleY, "99");

    page->calibrationPageButton()->click();
    // The first click asks for a save file and, with no answer scripted, prints nothing.
    ASSERT_EQ(prompts.fileQuestions.size(), 1u);
    EXPECT_TRUE(prompts.fileQuestions[0].save);
    EXPECT_EQ(prompts.fileQuestions[0].request.filter, "PDF 文件(*.pdf)|*.pdf");
    EXPECT_TRUE(pdf->opened.empty()) << "a cancelled file dialog prints nothing";

    prompts.fileAnswers = {dir.file("calibration"), dir.file("again.PDF")};
    page->calibrationPageButton()->click();
    page->calibrationPageButton()->click();
    // "calibration" gains a ".pdf" suffix, while "again.PDF" is kept as typed, its suffix matched
    // regardless of case.
    EXPECT_EQ(printers.pdfFiles, (QStringList{dir.file("calibration.pdf"), dir.file("again.PDF")}));
    EXPECT_EQ(pdf->delivered.size(), 2u);
    // The typed Y scale "99" reaches the PDF printer as 990 tenths.
    EXPECT_EQ(pdf->Calibration(), Calibration(0, 0, 1000, 990));
    EXPECT_TRUE(prompts.messages.empty());
}

struct PrintFailure {
    const char* name;
    // Alters the platform or the fresh Office printer before the window is opened.
    std::function<void(FakePrinterPlatform&, FakePrinter&)> arrange;
    const char* said;
};

TEST_F(PrinterPageTest, AFailedCalibrationPageGivesAMessage)
{
    const PrintFailure failures[] = {
        {"refused document", [](FakePrinterPlatform&, FakePrinter& p) { p.refuseDocument = true; }, "校准页打印失败"},
        {"refused page", [](FakePrinterPlatform&, FakePrinter& p) { p.refusePage = 1; }, "校准页打印失败"},
        {"refused close", [](FakePrinterPlatform&, FakePrinter& p) { p.refuseClose = true; }, "校准页打印失败"},
        {"queue gone", [](FakePrinterPlatform& platform, FakePrinter&) { platform.queues.erase("Office"); },
         "找不到打印机 Office"},
    };
    for (const PrintFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // A new Office printer each case, so no refusal flag carries into the next; "queue gone"
        // then erases it again.
        auto office = std::make_shared<FakePrinter>(A4At300Dpi());
        printers.queues["Office"] = office;
        failure.arrange(printers, *office);
        prompts.messages.clear();
        Open();
        page->calibrationPageButton()->click();
        EXPECT_TRUE(office->delivered.empty());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, "错误");
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(prompts.messages[0].text.contains(failure.said)) << prompts.messages[0].text.toStdString();
        // A failed print gives one error message and leaves the window open.
        EXPECT_NE(window->result(), QDialog::Accepted) << "the window stays";
    }
}

TEST_F(PrinterPageTest, TabWalksFromTheListsThroughTheFieldsToTheButtons)
{
    Open();
    QStringList order;
    QWidget* widget = window->pageList();
    // Walks the whole focus chain once, from the page list back round to it.
    do {
        // A spin box takes the focus through its edit, which carries Qt's own name.
        const QWidget* named = widget->objectName().startsWith("qt_") ? widget->parentWidget() : widget;
        // The other pages' widgets are in the chain too, hidden until their page shows.
        if ((widget->focusPolicy() & Qt::TabFocus) && !named->objectName().isEmpty() && !widget->focusProxy()
            && widget->isVisibleTo(window.get()))
            order << named->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window->pageList());
    EXPECT_EQ(order, (QStringList{"列表_设置页", "列表_打印机", "编辑框_X偏移", "编辑框_Y偏移", "编辑框_X缩放",
                                  "编辑框_Y缩放", "按钮_恢复默认", "按钮_打印校准页", "按钮_确定", "按钮_取消"}));
}

// ---------------------------------------------------------------- the page 校验

using VerifyPageTest = PrinterPageTest;

// The 校验 page reuses the printer fixture for its file, prompts and printers.
TEST_F(VerifyPageTest, TwoSwitchesShownAsStoredKeptOnlyByOk)
{
    // Finds the page by cast because its index is not fixed; the typed nullptr gives every return
    // the same type.
    const auto openVerifyPage = [this] {
        window = std::make_unique<SettingsWindow>(MakeSettingsPages({prompts, printers, current, settingsFile}));
        for (int i = 0; i < window->pageCount(); ++i)
            if (auto* verify = qobject_cast<VerifySettingsPage*>(window->page(i)))
                return verify;
        return static_cast<VerifySettingsPage*>(nullptr);
    };
    VerifySettingsPage* verify = openVerifyPage();
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->title(), QStringLiteral("校验"));
    EXPECT_EQ(verify->labelsBox()->objectName(), QStringLiteral("复选框_标签校验"));
    // With nothing stored, labels checking is on and pages checking is off.
    EXPECT_TRUE(verify->labelsBox()->isChecked());
    EXPECT_FALSE(verify->pagesBox()->isChecked());

    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "确定" : "取消");
        verify = openVerifyPage();
        verify->labelsBox()->click();
        verify->pagesBox()->click();
        (ok ? window->okButton() : window->cancelButton())->click();
        // After cancel the file holds no choice, so loading gives the default; after OK it holds
        // both flipped boxes.
        EXPECT_EQ(VerifyChoiceStore(settingsFile).Load(), ok ? (VerifyChoice{false, true}) : VerifyChoice());
    }
    verify = openVerifyPage();
    EXPECT_FALSE(verify->labelsBox()->isChecked());
    EXPECT_TRUE(verify->pagesBox()->isChecked());
    EXPECT_TRUE(prompts.messages.empty());

    // A settings file that cannot be written: said, and the window stays open.
    ASSERT_TRUE(dir.write("blocked", "a file, not a folder"));
    settingsFile = dir.file("blocked/vennory.conf");
    verify = openVerifyPage();
    verify->pagesBox()->click();
    // OK with an unwritable file gives one message and the window stays open.
    window->okButton()->click();
    EXPECT_NE(window->result(), QDialog::Accepted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains("校验的设置保存失败")) << prompts.messages[0].text.toStdString();
}

// ---------------------------------------------------------------- the toolbar button

using SettingsCommandTest = CommandFixture;

TEST_F(SettingsCommandTest, TheButtonOpensTheModalWindowWithItsPages)
{
    window->show();
    QStringList pages;
    bool modal = false;
    QString title;
    // Runs once the modal window's own event loop turns; it records what it sees and rejects, so
    // Click returns.
    QTimer::singleShot(0, [&] {
        auto* settings = qobject_cast<SettingsWindow*>(QApplication::activeModalWidget());
        if (!settings)
            return;
        modal = settings->isModal();
        title = settings->windowTitle();
        for (int i = 0; i < settings->pageList()->count(); ++i)
            pages << settings->pageList()->item(i)->text();
        settings->reject();
    });
    Click(kToolbarSettings);
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, "设置");
    EXPECT_EQ(pages, (QStringList{"打印机", "标签纸", "条码", "导出", "校验"}));
    // After the reject no modal window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SettingsCommandTest, TheButtonIsNeverSwitched)
{
    // Every named enable set plus one with all nine buttons on; the settings button stays enabled
    // in each.
    const ToolbarEnables states[] = {ToolbarEnableSets::kStart,           ToolbarEnableSets::kDataCommand,
                                     ToolbarEnableSets::kLayoutCommand,   ToolbarEnableSets::kSerialGeneration,
                                     ToolbarEnableSets::kLabelGeneration, ToolbarEnableSets::kPreviewOrPrint,
                                     {1, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (const ToolbarEnables& state : states) {
        window->SetToolbarEnables(state);
        EXPECT_TRUE(window->controls().toolbar->IsEnabled(kToolbarSettings)) << Describe(state);
    }
    // Running the data and layout commands does not disable it either.
    Click(kToolbarData);
    Click(kToolbarLayout);
    EXPECT_TRUE(window->controls().toolbar->IsEnabled(kToolbarSettings));
}

} // namespace
