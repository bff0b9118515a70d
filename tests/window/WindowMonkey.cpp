/*
 * Drives random operator input into the main window from a seeded std::mt19937, so one seed always
 * draws the same sequence of choices. Run calls OneEvent over and over; each event first scripts
 * the answers to any prompt, shrinks the batch fields, and then picks one weighted action and its
 * target widget. An event filter on the whole application closes every other top-level window on
 * the next loop turn, so modal windows never block the run. The check callback stops the run at
 * its first false answer.
 */
#include "WindowMonkey.h"

#include "window/MainWindow.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/IntegerText.h"
#include "window/widgets/PictureButton.h"
#include "window/widgets/SpinButtons.h"
#include "window/widgets/Toolbar.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Largest batch a monkey run lets the operator start: a few hundred labels at most.
constexpr qint64 kLargestRowCount = 40;
// Together with the row cap, the largest batch is 40 × 6 = 240 labels.
constexpr qint64 kLargestCopies = 6;

// Each key is equally likely; bare Shift, Control and Alt are sent on their own too.
const Qt::Key kKeys[] = {
    Qt::Key_A,      Qt::Key_B,        Qt::Key_C,     Qt::Key_V,     Qt::Key_X,       Qt::Key_Z,      Qt::Key_0,
    Qt::Key_1,      Qt::Key_5,        Qt::Key_9,     Qt::Key_Minus, Qt::Key_Space,   Qt::Key_Period, Qt::Key_F1,
    Qt::Key_F2,     Qt::Key_F4,       Qt::Key_F10,   Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,
    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,   Qt::Key_Insert,  Qt::Key_Delete, Qt::Key_Backspace,
    Qt::Key_Escape, Qt::Key_Return,   Qt::Key_Enter, Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Shift,  Qt::Key_Control,
    Qt::Key_Alt,    Qt::Key_Menu,
};

// NoModifier fills three of the seven places, so three in seven keys, clicks and wheel turns carry
// no modifier.
const Qt::KeyboardModifiers kModifiers[] = {
    Qt::NoModifier,
    Qt::NoModifier,
    Qt::NoModifier,
    Qt::ShiftModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::ControlModifier | Qt::ShiftModifier,
};

// Typing material: digits, letters of both cases, signs, Chinese and a full-width digit.
const QString kTypable = QStringLiteral("0123456789-abcXYZ .,*$%/+中文１");

// Text that toLongLong cannot read gives 0, which KeepBatchSmall then leaves as it stands.
qint64 IntegerValue(const QString& text) { return NormaliseIntegerText(text).toLongLong(); }

} // namespace

WindowMonkey::WindowMonkey(MainWindow& window, ScriptedPrompts& prompts, QString folder, uint32_t seed)
    : window_(window), prompts_(prompts), folder_(std::move(folder)), random_(seed)
{
    // Installed on the application rather than the main window, so Show events of newly created
    // windows reach it as well.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowMonkey::~WindowMonkey()
{
    // The application may already be gone when the monkey is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowMonkey::eventFilter(QObject* watched, QEvent* event)
{
    // Every other window that opens (help, preview, a menu, a list's popup) closes again
    // as soon as the loop that shows it turns.
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Child widgets that show pass through here too; only other top-level windows are closed.
        if (widget && widget->isWindow() && widget != &window_) {
            QPointer<QWidget> shown(widget);
            // The zero delay lets the show finish before the close; the QPointer covers a window
            // deleted in between.
            QTimer::singleShot(0, widget, [shown] {
                if (!shown)
                    return;
                // Rejecting a dialog ends a modal exec with a rejected result, as a cancel would.
                if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                    dialog->reject();
                else
                    shown->close();
            });
        }
    }
    // Events are only watched, never consumed.
    return QObject::eventFilter(watched, event);
}

// Counts from 1: with 1500 events and checkEvery 100 the check runs 15 times, the last at event
// 1500. With checkEvery 0 it runs only after the last event; with zero events nothing runs and
// zero is returned.
int64_t WindowMonkey::Run(int64_t events, int64_t checkEvery, const std::function<bool()>& check)
{
    for (int64_t sent = 1; sent <= events; ++sent) {
        OneEvent();
        // Layouts, deferred deletions and focus decisions wait for the loop to turn.
        if (sent % 8 == 0)
            QCoreApplication::processEvents();
        if ((checkEvery > 0 && sent % checkEvery == 0) || sent == events) {
            QCoreApplication::processEvents();
            if (!check())
                return sent;
        }
    }
    return events;
}

void WindowMonkey::ScriptNextAnswers()
{
    // Cleared before every event, so answers left unused by earlier events never pile up.
    prompts_.messageAnswers.clear();
    prompts_.fileAnswers.clear();
    prompts_.messages.clear();
    prompts_.fileQuestions.clear();
    prompts_.messageAnswers.push_back(Chance(50) ? MessageAnswer::Yes : MessageAnswer::No);
    // File dialogs: cancelled, a table file of the program folder (written by an earlier
    // save, or missing), or a file that is no table at all.
    static const char* const names[] = {"a.TMD", "b.TXM", "code.txt", "missing.TMD", "sub/none.TXM"};
    // In the other 40% the file queue stays empty.
    if (Chance(60))
        prompts_.fileAnswers.push_back(QDir(folder_).filePath(QString::fromLatin1(names[Pick(5)])));
}

void WindowMonkey::KeepBatchSmall()
{
    const MainWindowControls& c = window_.controls();
    // abs also catches large negative entries: "-100" becomes a value from 1 to 40.
    if (std::abs(IntegerValue(c.rowCountField->text())) > kLargestRowCount)
        c.rowCountField->SetText(QString::number(1 + Pick(int(kLargestRowCount))));
    if (std::abs(IntegerValue(c.copiesField->text())) > kLargestCopies)
        c.copiesField->SetText(QString::number(1 + Pick(int(kLargestCopies))));
}

void WindowMonkey::OneEvent()
{
    ScriptNextAnswers();
    KeepBatchSmall();
    // Out of 20: clicks 8, keys 3, typing, toolbar, double clicks and wheel 2 each, drags 1.
    switch (Pick(20)) {
    case 0:
    case 1:
    case 2: PressKey(); break;
    case 3:
    case 4: TypeText(); break;
    case 5:
    case 6: ClickToolbar(); break;
    case 7:
    case 8: DoubleClick(PickTarget()); break;
    case 9: Drag(PickTarget()); break;
    case 10:
    case 11: Wheel(PickTarget()); break;
    default: Click(PickTarget()); break;
    }
}

QWidget* WindowMonkey::PickTarget()
{
    const MainWindowControls& c = window_.controls();
    auto viewportOf = [](QWidget* table) {
        auto* area = qobject_cast<QAbstractScrollArea*>(table);
        // Mouse input on a scroll area is handled by its viewport, so that is the target.
        return area ? area->viewport() : table;
    };
    // Out of 12: data table 3, layout table 2, any other case 1, except random points on the
    // window, which take 2.
    switch (Pick(12)) {
    case 0:
    case 1:
    case 2: return viewportOf(c.dataTable);
    case 3:
    case 4: return viewportOf(c.layoutTable);
    case 5: {
        EditBox* boxes[] = {c.prefixField, c.serialField,    c.suffixField,      c.rowCountField,
                            c.copiesField, c.rowHeightField, c.columnWidthField, c.columnCountField};
        return boxes[Pick(8)];
    }
    case 6: return Chance(70) ? c.generateSerialButton : c.generateLabelsButton;
    case 7: return c.pages->tabBar();
    case 8: {
        const QList<QToolButton*> spins = c.layoutEditors->findChildren<QToolButton*>();
        if (!spins.isEmpty())
            return spins.at(Pick(int(spins.size())));
        // When no spin buttons are found, the editor container itself is the target.
        return c.layoutEditors;
    }
    case 9: return Chance(50) ? c.increasingButton : c.decreasingButton;
    default: {
        // Anywhere on the window: whatever control lies under the point.
        const QPoint point(Pick(window_.width()), Pick(window_.height()));
        QWidget* under = window_.childAt(point);
        return under ? under : &window_;
    }
    }
}

QPoint WindowMonkey::PickPoint(QWidget* widget)
{
    // Pick(0) would build a distribution from 0 to -1, so zero sizes count as 1.
    return QPoint(Pick(std::max(1, widget->width())), Pick(std::max(1, widget->height())));
}

void WindowMonkey::Click(QWidget* widget)
{
    // Widgets on the hidden page are skipped, leaving the event unsent.
    if (!widget->isVisible())
        return;
    // Left 85%, right and middle 7.5% each.
    const Qt::MouseButton button = Chance(85) ? Qt::LeftButton : Chance(50) ? Qt::RightButton : Qt::MiddleButton;
    QTest::mouseClick(widget, button, kModifiers[Pick(int(std::size(kModifiers)))], PickPoint(widget));
}

void WindowMonkey::DoubleClick(QWidget* widget)
{
    if (!widget->isVisible())
        return;
    const QPoint point = PickPoint(widget);
    // The first click may hide or delete the widget, so it is checked again before the double
    // click.
    QPointer<QWidget> target(widget);
    // A double click on a cell opens its editor only when the first click put the cursor
    // there, as an operator's does.
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    if (target && target->isVisible())
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
}

void WindowMonkey::Drag(QWidget* widget)
{
    if (!widget->isVisible())
        return;
    QPointer<QWidget> target(widget);
    QPoint point = PickPoint(widget);
    QTest::mousePress(widget, Qt::LeftButton, {}, point);
    // One to six moves, each shifting by −60..60 across and −40..40 down.
    const int steps = 1 + Pick(6);
    for (int i = 0; i < steps && target; ++i) {
        // Drags run past the widget's edges too: a selection scrolls there.
        point += QPoint(Pick(121) - 60, Pick(81) - 40);
        // The buttons argument holds LeftButton, so the widget sees a move with the button still
        // down.
        QMouseEvent move(QEvent::MouseMove, point, target->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
    }
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
}

void WindowMonkey::Wheel(QWidget* widget)
{
    if (!widget->isVisible())
        return;
    const QPoint point = PickPoint(widget);
    // Pick(7) − 3 gives −3..3 notches of 120 units; zero sends an empty turn.
    const int notches = (Pick(7) - 3) * 120;
    const bool sideways = Chance(20);
    QWheelEvent wheel(point, widget->mapToGlobal(point), QPoint(), sideways ? QPoint(notches, 0) : QPoint(0, notches),
                      Qt::NoButton, kModifiers[Pick(int(std::size(kModifiers)))], Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

void WindowMonkey::PressKey()
{
    // Keys go to whatever has focus, as on a real keyboard, or else to the window.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = &window_;
    QTest::keyClick(target, kKeys[Pick(int(std::size(kKeys)))], kModifiers[Pick(int(std::size(kModifiers)))]);
}

void WindowMonkey::TypeText()
{
    const int length = 1 + Pick(4);
    for (int i = 0; i < length; ++i) {
        // Focus is read again for each character, since one character can move it.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = &window_;
        const QChar c = kTypable.at(Pick(int(kTypable.size())));
        // Key_unknown with text delivers just the character, including ones with no key code.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void WindowMonkey::ClickToolbar()
{
    Toolbar* toolbar = window_.controls().toolbar;
    // Mostly the buttons themselves, sometimes anywhere on the bar.
    if (Chance(80)) {
        QWidget* button = toolbar->button(Pick(kToolbarItemCount));
        // button() may return null, and the index is drawn without regard to whether the button is
        // shown.
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton, {}, PickPoint(button));
        return;
    }
    Click(toolbar);
}
