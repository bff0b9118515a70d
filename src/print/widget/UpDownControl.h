#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// Two small arrow buttons beside an edit field, stepping the integer in it by one and
// wrapping at the ends of their range; Up and Down typed into the field step it too. The
// field's own text counts: the step starts from what the operator typed.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    UpDownControl(QLineEdit* buddy, QWidget* parent);

    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position() const { return position_; }
    // +1 up, -1 down.
    void Step(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};
