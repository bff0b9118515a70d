#pragma once
#include <QSpinBox>

// A whole number with up-down buttons (the start position on a sheet). Only digits can be
// typed. A number outside the range stays in the field as typed, also when the field is
// left, until the page refuses it with a message: a spin box would silently put back the
// last good value, and the operator would print from a label they did not mean.
class StartField : public QSpinBox {
    Q_OBJECT
public:
    explicit StartField(QWidget* parent = nullptr);

    // The text in the field is a whole number in range.
    bool HoldsValue() const { return hasAcceptableInput(); }

    QValidator::State validate(QString& text, int& position) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
