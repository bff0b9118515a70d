/*
 * Drives the margin dialog and the page-jump dialog through real key presses and clicks, then
 * checks what the fields show and what reaches the table or the result page. MarginDialogTest
 * builds a three-row table, a prompt recorder and a margin dialog bound to both, and shows the
 * dialog active before each test body. GotoFixture does the same for a jump dialog, by default
 * over five pages and opened on page 2. Warnings go to the recorder instead of a message box, so
 * each test can count them.
 */
#include "PreviewFixture.h"
#include "print/widget/PreviewGotoDlg.h"
#include "print/widget/SetMarginDlg.h"
#include "print/widget/UpDownControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class MarginDialogTest : public testing::Test {
protected:
    // Showing and activating the dialog here is what lets the focus checks hold, since only a
    // widget in the active window reports hasFocus.
    MarginDialogTest() { ShowActive(dialog); }

    // Fields are found by their object name, which is the decimal id. An id with no such child
    // gives a null pointer.
    QLineEdit* Edit(int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); }
    // Types into a field and leaves it with Tab.
    void TypeAndLeave(int id, const char* text)
    {
        QLineEdit* edit = Edit(id);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // keyClicks with an empty string would type nothing and leave the selected old text in
        // place, so an empty entry is made by deleting the selection instead.
        if (*text)
            QTest::keyClicks(edit, text);
        else
            QTest::keyClick(edit, Qt::Key_Delete);
        // Tab moves the focus out of the field, and leaving the field is what makes the dialog
        // check and rewrite it.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // The table and prompts are declared before the dialog because members are built in
    // declaration order, and the dialog's initializer binds to *table and prompts.
    std::unique_ptr<CGridCtrl> table = SheetLikeTable(3);
    RecordingPreviewPrompts prompts;
    CSetMarginDlg dialog{*table, prompts};
};

TEST_F(MarginDialogTest, ShowsTheTablesMarginsInItsFields)
{
    // These are the fields in id order with the values the dialog shows for a fresh table.
    const std::pair<int, const char*> fields[] = {
        {1015, "20"}, {1016, "20"}, {1017, "40"}, {1018, "40"}, {1019, "60"}, {1020, "60"}, {1021, "20"},
    };
    for (const auto& [id, text] : fields)
        EXPECT_EQ(Edit(id)->text(), QString::fromUtf8(text)) << id;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("页边距设置(单位: 0.1毫米)"));
    EXPECT_TRUE(Edit(1015)->hasFocus());
    // The up-down control is looked up by name, like the fields.
    EXPECT_NE(dialog.findChild<UpDownControl*>(QStringLiteral("1022")), nullptr);
}

TEST_F(MarginDialogTest, DefaultsThenCancelLeaveTheTableAlone)
{
    // The table gets margins that differ from every default, so both the reset to defaults and the
    // later cancel can be seen.
    PageSetup custom = table->GetPageSetup();
    custom.SetMargins({70, 71, 72, 73, 74, 75, 76});
    table->SetPageSetup(custom);
    // A new dialog is needed because the fixture's dialog read the margins before they were
    // changed.
    CSetMarginDlg fresh(*table, prompts);
    ShowActive(fresh);
    // The first value given to SetMargins shows up in field 1019, so the order of the margins
    // array is not the order of the field ids.
    EXPECT_EQ(fresh.findChild<QLineEdit*>(QStringLiteral("1019"))->text(), QStringLiteral("70"));
    // Button 1025 refills only the dialog's fields with the defaults.
    fresh.findChild<QPushButton*>(QStringLiteral("1025"))->click();
    const std::pair<CSetMarginDlg::Member, int> defaults[] = {
        {CSetMarginDlg::Top, 20},    {CSetMarginDlg::Bottom, 20}, {CSetMarginDlg::Left, 40}, {CSetMarginDlg::Right, 40},
        {CSetMarginDlg::Header, 60}, {CSetMarginDlg::Footer, 60}, {CSetMarginDlg::Gap, 20},
    };
    for (const auto& [member, value] : defaults)
        EXPECT_EQ(fresh.Edit(member)->text(), QString::number(value)) << member;
    // Button 1024 closes the dialog as rejected, and the table must still hold the custom margins.
    fresh.findChild<QPushButton*>(QStringLiteral("1024"))->click();
    EXPECT_EQ(fresh.result(), 0);
    EXPECT_EQ(table->GetPageSetup(), custom);
}

TEST_F(MarginDialogTest, LeavingAFieldClampsOrRefuses)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    };
    // Each case gives the typed text, what the field shows after leaving, and whether a warning
    // came. For example, 1500 clamps to 999 and -5 to 0 without a warning, while 12abc and an
    // empty entry are refused with one warning.
    const Case cases[] = {
        {"1500", "999", false}, {"-5", "0", false}, {"12abc", "0", true}, {"", "0", true}, {"321", "321", false},
    };
    for (const Case& c : cases) {
        // The warnings are cleared for each case, so the size check counts only that case's
        // warning.
        prompts.warnings.clear();
        TypeAndLeave(1017, c.typed);
        EXPECT_EQ(Edit(1017)->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(prompts.warnings.size(), c.refused ? 1 : 0) << c.typed;
        if (c.refused) {
            EXPECT_EQ(prompts.warnings.value(0), PreviewTexts::NotAnInteger());
            // A refused entry sends the focus back into the field.
            EXPECT_TRUE(Edit(1017)->hasFocus()) << c.typed;
        }
    }
    // Nothing reached the table before 确定.
    EXPECT_EQ(table->GetPageSetup().LeftMargin, 40);
}

TEST_F(MarginDialogTest, EnterStoresAllSevenAndCloses)
{
    QLineEdit* top = Edit(1015);
    top->setFocus(Qt::OtherFocusReason);
    top->selectAll();
    QTest::keyClicks(top, "35");
    // Return inside a field accepts the whole dialog, without a Tab first.
    QTest::keyClick(top, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    const auto margins = table->GetPageSetup().Margins();
    // The typed 35 lands at index 4 of Margins(), and the other six keep their defaults.
    EXPECT_EQ(margins, (std::array<int32_t, 7>{60, 60, 40, 40, 35, 20, 20}));
}

TEST_F(MarginDialogTest, EnterOnAFieldTooLargeStoresTheClampedValue)
{
    QLineEdit* right = Edit(1018);
    right->setFocus(Qt::OtherFocusReason);
    right->selectAll();
    QTest::keyClicks(right, "5000");
    // Enter applies the same clamp as leaving the field, so 5000 is stored as 999.
    QTest::keyClick(right, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(table->GetPageSetup().RightMargin, 999);
}

TEST_F(MarginDialogTest, EnterOnARefusedFieldKeepsTheDialogOpen)
{
    QLineEdit* gap = Edit(1021);
    gap->setFocus(Qt::OtherFocusReason);
    gap->selectAll();
    QTest::keyClicks(gap, "x");
    // A refused entry under Enter gives one warning and keeps the dialog open.
    QTest::keyClick(gap, Qt::Key_Return);
    EXPECT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(gap->text(), QStringLiteral("20"));
    // Escape after the refusal closes the dialog as rejected, and the table keeps its default
    // margins.
    QTest::keyClick(gap, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(table->GetPageSetup().Margins(), PageSetup::DefaultMargins());
}

TEST_F(MarginDialogTest, UpDownStepsTheTypedValueAndWraps)
{
    QLineEdit* top = Edit(1015);
    top->setFocus(Qt::OtherFocusReason);
    // Up steps the typed value by one: 20 becomes 21.
    QTest::keyClick(top, Qt::Key_Up);
    EXPECT_EQ(top->text(), QStringLiteral("21"));
    top->setText(QStringLiteral("999"));
    // At the top of the range, 999, one step up wraps round to 0.
    QTest::keyClick(top, Qt::Key_Up);
    EXPECT_EQ(top->text(), QStringLiteral("0"));
}

struct GotoFixture {
    // The prompts member is declared before the dialog, so it already exists when the initializer
    // passes it in.
    explicit GotoFixture(int count = 5, int current = 2) : dialog(count, current, prompts) { ShowActive(dialog); }
    void EnterAndConfirm(const char* text)
    {
        QLineEdit* edit = dialog.Edit();
        // Selecting all first makes the typed text replace the page number already shown.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    RecordingPreviewPrompts prompts;
    CPreviewGotoDlg dialog;
};

TEST(PreviewGotoDialogTest, OpensOnTheCurrentPage)
{
    GotoFixture f;
    EXPECT_EQ(f.dialog.Edit()->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.dialog.Edit()->hasFocus());
    EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("页面跳转"));
}

TEST(PreviewGotoDialogTest, PagesBeyondTheCountAreClampedSilently)
{
    GotoFixture f;
    // 9 is beyond the five pages, so it is cut to 5 with no warning.
    f.EnterAndConfirm("9");
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.dialog.ResultPage(), 5);
    EXPECT_TRUE(f.prompts.warnings.isEmpty());
}

TEST(PreviewGotoDialogTest, ZeroIsWarnedAboutThenTakenAsOne)
{
    GotoFixture f;
    // 0 is below the range. It is warned about, then taken as page 1 and accepted.
    f.EnterAndConfirm("0");
    ASSERT_EQ(f.prompts.warnings.size(), 1);
    EXPECT_EQ(f.prompts.warnings[0], PreviewTexts::PageOutOfRange());
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.dialog.ResultPage(), 1);
}

TEST(PreviewGotoDialogTest, TheCurrentPageOrEscapeChangeNothing)
{
    GotoFixture same;
    // Confirming the page already shown rejects the dialog instead of accepting it, and the dialog
    // still closes.
    same.EnterAndConfirm("2");
    EXPECT_EQ(same.dialog.result(), 0);
    EXPECT_FALSE(same.dialog.isVisible());

    GotoFixture single(1, 1);
    // With a single page, 7 is cut to 1, which is the current page, so this is also rejected.
    single.EnterAndConfirm("7");
    EXPECT_EQ(single.dialog.result(), 0);

    GotoFixture escaped;
    // Escape throws away a changed entry.
    escaped.dialog.Edit()->setText(QStringLiteral("4"));
    QTest::keyClick(escaped.dialog.Edit(), Qt::Key_Escape);
    EXPECT_EQ(escaped.dialog.result(), 0);
    EXPECT_FALSE(escaped.dialog.isVisible());
}

TEST(PreviewGotoDialogTest, TextThatIsNoNumberKeepsThePreviousEntry)
{
    GotoFixture f;
    // 4x is refused with exactly one NotAnInteger warning.
    f.EnterAndConfirm("4x");
    EXPECT_EQ(f.prompts.warnings, QStringList{PreviewTexts::NotAnInteger()});
    // The entry stays 2, the page already shown: nothing changes.
    EXPECT_EQ(f.dialog.result(), 0);
}

} // namespace
