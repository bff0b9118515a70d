/*
 * Drives the batch panel's EditBox fields with real focus, key and input-method events. It checks
 * which characters each kind of box accepts, how integer boxes normalise when the focus leaves,
 * and that SetText bypasses the filter. It also checks how spin buttons and arrow keys stop at
 * their limits and how often changed is raised. The window is opened shown so the focus can move,
 * and LeaveBox ends an edit by moving the focus to another fixed box.
 */
#include "window/widgets/EditBox.h"
#include "window/widgets/SpinButtons.h"

#include "WindowFixture.h"

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class EditBoxTest : public WindowFixture {
protected:
    // OpenShown rather than Open, because the focus checks in Type and LeaveBox need the window on
    // screen.
    void SetUp() override { OpenShown(); }

    EditBox* Box(const char* name) { return Find<EditBox>(name); }

    // Types into the box with the keyboard focus on it, as the operator would.
    void Type(EditBox* box, const QString& keys)
    {
        box->setFocus();
        // An ASSERT in a void helper only returns from the helper, so the test goes on and its
        // later EXPECTs show the failure too.
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, keys);
    }

    // Moves the focus to another box of the panel.
    void LeaveBox(EditBox* box)
    {
        // Leaving 编辑框_数量 moves the focus to 编辑框_流水量 and leaving any other box moves it to 编辑框_数量,
        // so the focus always goes to a different box.
        EditBox* other = Box(box == Box("编辑框_数量") ? "编辑框_流水量" : "编辑框_数量");
        other->setFocus();
        ASSERT_FALSE(box->hasFocus());
    }

    void Commit(EditBox* box, const QString& text)
    {
        // Sends an input-method commit with no key events, so the filter is tested on a whole
        // committed string at once.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }
};

TEST_F(EditBoxTest, IntegerBoxesTakeOnlyMinusAndDigitsFromTheKeyboard)
{
    EditBox* serial = Box("编辑框_流水号");
    Type(serial, "ab");
    EXPECT_EQ(serial->text(), "");
    Type(serial, "a1-b2 .3");
    // a and b are dropped, 1, - and 2 are kept, the space and the dot are dropped and 3 is kept,
    // giving 1-23.
    EXPECT_EQ(serial->text(), "1-23");

    // Control keys still work.
    QTest::keyClick(serial, Qt::Key_Backspace);
    QTest::keyClick(serial, Qt::Key_Home);
    QTest::keyClick(serial, Qt::Key_Delete);
    // Backspace removes the 3, Home moves to the start and Delete removes the 1, leaving -2.
    EXPECT_EQ(serial->text(), "-2");
    QTest::keyClick(serial, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(serial, "7");
    // Ctrl+A selects everything, so the typed 7 replaces -2.
    EXPECT_EQ(serial->text(), "7");

    // An input method commits whole strings; full-width digits are not 0-9 either.
    Commit(serial, QStringLiteral("８x9中"));
    EXPECT_EQ(serial->text(), "79");
}

TEST_F(EditBoxTest, TextWrittenByTheProgramIsNotFiltered)
{
    EditBox* copies = Box("编辑框_数量");
    copies->SetText("x1");
    EXPECT_EQ(copies->text(), "x1");
    EditBox* prefix = Box("编辑框_前字母");
    prefix->SetText("ab");
    EXPECT_EQ(prefix->text(), "ab");
}

struct LeaveCase {
    const char* typed;
    const char* shown;
};

TEST_F(EditBoxTest, IntegerBoxesNormaliseWhenTheFocusLeaves)
{
    // Leading zeros go (0012 to 12), zero and -0 become empty, a value beyond int is clamped to
    // 2147483647, --5 is emptied and -5- keeps -5.
    const LeaveCase cases[] = {
        {"0012", "12"}, {"0", ""}, {"99999999999", "2147483647"}, {"-0", ""}, {"--5", ""}, {"-5-", "-5"},
    };
    // Shows layoutEditors first, since every box in the loop must be visible to take the focus.
    window->controls().layoutEditors->show();
    for (const char* name : {"编辑框_流水号", "编辑框_流水量", "编辑框_数量", "编辑框_行高"}) {
        for (const LeaveCase& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.typed);
            EditBox* box = Box(name);
            // SetText is not filtered, so each case starts from an empty box whatever the last
            // case left.
            box->SetText("");
            Type(box, c.typed);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "nothing changes while the box has the focus";
            LeaveBox(box);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        }
    }
}

// The batch panel's buttons read the boxes: a click on one ends the edit first, so the
// button's work sees the settled text.
TEST_F(EditBoxTest, PressingAPictureButtonEndsTheEdit)
{
    EditBox* serial = Box("编辑框_流水号");
    Type(serial, "0012");
    auto* button = Find("按钮_生成流水数据");
    // A press alone must take the focus from the box and normalise 0012 before any click is
    // delivered.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_FALSE(serial->hasFocus());
    EXPECT_EQ(serial->text(), "12");
    // Released outside the button: no click, no run.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
}

TEST_F(EditBoxTest, LetterBoxesTurnTypedLettersIntoCapitals)
{
    for (const char* name : {"编辑框_前字母", "编辑框_后字母"}) {
        SCOPED_TRACE(name);
        EditBox* box = Box(name);
        Type(box, "ab-c1 z");
        // Only lowercase letters change; the hyphen, the digit and the space pass through.
        EXPECT_EQ(box->text(), "AB-C1 Z");
        Commit(box, QStringLiteral("xy中"));
        // Text committed by an input method is capitalised too, and the non-Latin character is
        // kept.
        EXPECT_EQ(box->text(), "AB-C1 ZXY中");
        LeaveBox(box);
        EXPECT_EQ(box->text(), "AB-C1 ZXY中") << "letter boxes are not normalised";
    }
}

TEST_F(EditBoxTest, ColumnCountTakesTwoCharacters)
{
    EditBox* columns = Box("编辑框_列数");
    window->controls().layoutEditors->show();
    columns->SetText("");
    Type(columns, "123");
    // The third digit is refused, so the box holds at most two characters.
    EXPECT_EQ(columns->text(), "12");
    columns->SetText("");
    Type(columns, "-9");
    EXPECT_EQ(columns->text(), "-9") << "typing accepts any two characters from - and the digits";
}

TEST_F(EditBoxTest, SpinButtonsStepInsideTheirRange)
{
    window->controls().layoutEditors->show();
    EditBox* columns = Box("编辑框_列数");
    auto* spin = Find<SpinButtons>("调节器_列数");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->geometry(), QRect(206, 3, SpinButtons::kWidth, 20));

    QSignalSpy changes(columns, &EditBox::changed);
    spin->upButton()->click();
    // One up click gives 5 and ten more stop at 12, so only seven of them change the text; with
    // the first click that makes 8 signals.
    EXPECT_EQ(columns->text(), "5");
    for (int i = 0; i < 10; ++i)
        spin->upButton()->click();
    EXPECT_EQ(columns->text(), "12");
    EXPECT_EQ(changes.count(), 8) << "a click at the limit changes nothing and raises nothing";
    columns->SetText("3");
    for (int i = 0; i < 5; ++i)
        spin->downButton()->click();
    // Five down clicks from 3 stop at 1: two steps, then the lower limit.
    EXPECT_EQ(columns->text(), "1");

    EditBox* height = Box("编辑框_行高");
    height->setFocus();
    QTest::keyClick(height, Qt::Key_Up);
    EXPECT_EQ(height->text(), "58");
    height->SetText("0");
    QTest::keyClick(height, Qt::Key_Down);
    // 0 is at the lower limit, so the down key leaves it unchanged.
    EXPECT_EQ(height->text(), "0");
    height->SetText("250");
    QTest::keyClick(height, Qt::Key_Up);
    // 250 lies above the range, so one up step clamps it to 200 instead of adding to it.
    EXPECT_EQ(height->text(), "200");
}

TEST_F(EditBoxTest, EveryWriteAndEveryEditRaisesOneChange)
{
    EditBox* serial = Box("编辑框_流水号");
    serial->SetText("5");
    QSignalSpy changes(serial, &EditBox::changed);

    // SetText raises changed even when the text is the same.
    serial->SetText("5");
    EXPECT_EQ(changes.count(), 1) << "the same text written again";
    serial->SetText("6");
    EXPECT_EQ(changes.count(), 2);
    serial->SetText("");
    serial->SetText("");
    EXPECT_EQ(changes.count(), 4);

    Type(serial, "0012");
    // Four typed characters raise four signals, taking the count from 4 to 8.
    EXPECT_EQ(changes.count(), 8) << "one per typed character";
    QTest::keyClicks(serial, "x");
    EXPECT_EQ(changes.count(), 8) << "a filtered key changes nothing";
    LeaveBox(serial);
    // Normalising on leave writes once more, and the signal carries the new text 12.
    EXPECT_EQ(changes.count(), 9) << "normalising 0012 to 12";
    EXPECT_EQ(changes.last().at(0).toString(), "12");

    serial->setFocus();
    LeaveBox(serial);
    EXPECT_EQ(changes.count(), 9) << "leaving a normal text writes nothing";
}

} // namespace
