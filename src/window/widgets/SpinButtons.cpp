/*
 * Builds a 13-pixel column just right of an edit box, split into an upper and a lower arrow. Each
 * click calls the box's StepBy with +1 or -1.
 */
#include "SpinButtons.h"

#include "EditBox.h"

#include <QToolButton>

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(7, 5));
    return button;
}

} // namespace

SpinButtons::SpinButtons(EditBox* box, QWidget* parent)
    : QWidget(parent), up_(MakeArrow(Qt::UpArrow, this)), down_(MakeArrow(Qt::DownArrow, this))
{
    const QRect boxRect = box->geometry();
    setGeometry(boxRect.right() + 1, boxRect.top(), kWidth, boxRect.height());
    const int upper = height() / 2;
    up_->setGeometry(0, 0, kWidth, upper);
    // The lower button takes the remainder, so an odd height such as 21 gives 10 pixels above and
    // 11 below.
    down_->setGeometry(0, upper, kWidth, height() - upper);
    connect(up_, &QToolButton::clicked, box, [box] { box->StepBy(1); });
    connect(down_, &QToolButton::clicked, box, [box] { box->StepBy(-1); });
}
