#pragma once
#include <QAbstractButton>
#include <QPixmap>

// A button that shows a picture instead of a caption, with a hand cursor. The pictures are
// read from the resources as <base>.png, <base>-hover.png, <base>-pressed.png and
// <base>-disabled.png; a missing state falls back to the plain picture.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    // role is the button's purpose in words (the picture shows it); it becomes the
    // button's text and accessible name, not a painted caption.
    PictureButton(const QString& pictureBase, const QString& role, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QPixmap& CurrentPicture() const;

    QPixmap normal_;
    QPixmap hover_;
    QPixmap pressed_;
    QPixmap disabled_;
    bool hovered_ = false;
};
