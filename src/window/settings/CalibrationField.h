#pragma once
#include <QDoubleSpinBox>

// A calibration value with one decimal and up-down buttons, held as whole tenths (of a
// millimetre or of a per cent), so that what the operator sees is exactly what is stored.
// Only digits, one sign and one decimal can be typed. A number outside the range stays in
// the field as typed, also when the field is left, until the page refuses it with a
// message: a spin box would silently put back the last good value, and the operator would
// store that believing the typed one was kept.
class CalibrationField : public QDoubleSpinBox {
    Q_OBJECT
public:
    CalibrationField(int lowestTenths, int highestTenths, QWidget* parent = nullptr);

    int lowestTenths() const { return lowest_; }
    int highestTenths() const { return highest_; }
    // The last value the field held that was in range.
    int tenths() const;
    void SetTenths(int tenths);
    // The text in the field is a number in range with at most one decimal.
    bool HoldsValue() const { return hasAcceptableInput(); }

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lowest_;
    int highest_;
};
