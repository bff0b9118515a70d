#pragma once
#include <QWidget>

class EditBox;
class QToolButton;

// The up-down arrows beside a layout editor: each click steps the box's value by one
// inside the box's spin range, holding a button repeats.
class SpinButtons : public QWidget {
    Q_OBJECT
public:
    // Placed right of the box, as high as the box.
    SpinButtons(EditBox* box, QWidget* parent);

    static constexpr int kWidth = 13;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    QToolButton* up_;
    QToolButton* down_;
};
