/*
 * Paints a button with one of four pictures chosen by state: disabled first, then pressed, then
 * hovered, else plain. A missing picture falls back when it is loaded: hover to plain, pressed to
 * hover, disabled to plain. The hover flag is set by the enter and leave events, and each of them
 * asks for a repaint.
 */
#include "PictureButton.h"

#include <QPainter>

namespace {

QPixmap LoadOr(const QString& path, const QPixmap& fallback)
{
    QPixmap picture(path);
    return picture.isNull() ? fallback : picture;
}

} // namespace

PictureButton::PictureButton(const QString& pictureBase, const QString& role, QWidget* parent)
    : QAbstractButton(parent), normal_(pictureBase + QStringLiteral(".png"))
{
    hover_ = LoadOr(pictureBase + QStringLiteral("-hover.png"), normal_);
    // The fallback is hover_, which was loaded on the line above. So a missing pressed picture
    // falls back to hover, and from there to plain; the two lines must stay in this order.
    pressed_ = LoadOr(pictureBase + QStringLiteral("-pressed.png"), hover_);
    disabled_ = LoadOr(pictureBase + QStringLiteral("-disabled.png"), normal_);
    setText(role);
    setAccessibleName(role);
    setCursor(Qt::PointingHandCursor);
    // A click takes the focus, as a push button's does: the edit box the operator typed in
    // loses it first and settles its text before the button's work reads it.
    setFocusPolicy(Qt::StrongFocus);
}

QSize PictureButton::sizeHint() const { return normal_.size(); }

const QPixmap& PictureButton::CurrentPicture() const
{
    if (!isEnabled())
        return disabled_;
    if (isDown())
        return pressed_;
    return hovered_ ? hover_ : normal_;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), CurrentPicture());
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
        // The focus mark is a dotted, half-transparent white rectangle inset 3 pixels from the
        // edges.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
