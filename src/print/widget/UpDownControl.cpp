/*
 * Holds an integer position for a line edit and steps it from two auto-repeating arrow buttons, or
 * from Up and Down keys that an event filter catches on the edit. Each step writes the new
 * position back as the edit's text. Neither the control nor its buttons take the focus, so the
 * focus stays in the edit.
 */
#include "UpDownControl.h"

#include "print/DialogInteger.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

UpDownControl::UpDownControl(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    buddy_->installEventFilter(this);
}

void UpDownControl::SetRange(int minimum, int maximum)
{
    // Swapped bounds are accepted: SetRange(10, 0) gives 0..10.
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDownControl::SetPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDownControl::Step(int direction)
{
    // Text that is not an integer leaves the last position as the starting point.
    if (const std::optional<int> typed = ReadDialogInteger(buddy_->text()))
        position_ = std::clamp(*typed, minimum_, maximum_);
    // The step is done in long long so that maximum_ + 1 cannot overflow. For example, in the
    // range 0..999, +1 from 999 gives 1000, which wraps to 0.
    long long next = (long long)position_ + direction;
    if (next > maximum_)
        next = minimum_;
    else if (next < minimum_)
        next = maximum_;
    position_ = int(next);
    buddy_->setText(QString::number(position_));
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            // Returning true swallows the key, so the edit's own handling never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The down button takes the odd pixel: a height of 15 gives 7 for up and 8 for down.
    down_->setGeometry(0, half, width(), height() - half);
}
