#pragma once
#include <QLineEdit>
#include <optional>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

// A single-line, centred edit box with the behaviours the batch panel and the layout
// editors rely on: an integer typing filter with normalisation on focus loss, capitals for
// typed letters, spin steps inside a range, and one change notification for typing and
// program writes alike.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    struct SpinRange {
        int minimum;
        int maximum;
    };

    explicit EditBox(QWidget* parent = nullptr);

    // Only "-" and 0-9 can be typed (control keys and shortcuts still work; text written by
    // the program is not filtered), and the text is normalised when the focus leaves.
    void SetIntegerInput(bool on) { integerInput_ = on; }
    bool integerInput() const { return integerInput_; }

    // Typed letters become capitals.
    void SetCapitals(bool on) { capitals_ = on; }
    bool capitals() const { return capitals_; }

    // Range of the spin buttons and of the Up and Down keys; none by default.
    void SetSpinRange(SpinRange range) { spinRange_ = range; }
    std::optional<SpinRange> spinRange() const { return spinRange_; }

    // The program's write of the text: raises changed() exactly once, even when the text is
    // already the same. Use this rather than setText(), which stays silent then.
    void SetText(const QString& text);

    // One spin click: step +1 or -1 inside the spin range. Nothing without a range.
    void StepBy(int step);

    // What the box does when it loses the focus; public so that commands that read the box
    // can settle a pending edit first.
    void NormaliseNow();

signals:
    // The text changed by typing, or was written by the program. Raised once per change.
    void changed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString FilterTyped(const QString& typed) const;

    bool integerInput_ = false;
    bool capitals_ = false;
    std::optional<SpinRange> spinRange_;
};
