#include "CalibrationField.h"

#include "settings/PrinterCalibration.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

// "12.3", "-0.5", "7." as tenths; nullopt while the text is still on its way to a number
// ("", "-", ".").
std::optional<int> ReadTenths(const QString& text, bool& typeable)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]{0,4})(?:\\.([0-9]?))?$"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    typeable = match.hasMatch();
    if (!typeable || match.captured(2).isEmpty())
        return std::nullopt;
    int tenths = match.captured(2).toInt() * 10;
    if (!match.captured(3).isEmpty())
        tenths += match.captured(3).toInt();
    return match.captured(1) == u"-" ? -tenths : tenths;
}

} // namespace

CalibrationField::CalibrationField(int lowestTenths, int highestTenths, QWidget* parent)
    : QDoubleSpinBox(parent), lowest_(lowestTenths), highest_(highestTenths)
{
    setDecimals(1);
    setRange(lowestTenths / 10.0, highestTenths / 10.0);
    setSingleStep(0.1);
    setAccelerated(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

int CalibrationField::tenths() const { return int(std::lround(value() * 10)); }

void CalibrationField::SetTenths(int tenths) { setValue(tenths / 10.0); }

QValidator::State CalibrationField::validate(QString& text, int&) const
{
    bool typeable = false;
    const std::optional<int> tenths = ReadTenths(text, typeable);
    if (!typeable)
        return QValidator::Invalid;
    if (!tenths || *tenths < lowest_ || *tenths > highest_)
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

double CalibrationField::valueFromText(const QString& text) const
{
    bool typeable = false;
    const std::optional<int> tenths = ReadTenths(text, typeable);
    return tenths ? *tenths / 10.0 : value();
}

QString CalibrationField::textFromValue(double value) const { return FormatTenths(int(std::lround(value * 10))); }

void CalibrationField::focusOutEvent(QFocusEvent* event)
{
    if (HoldsValue()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // The spin box would put its last value back here; the text stays for the page to
    // refuse. The edit still hears that it lost the focus, so its cursor stops.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}

void CalibrationField::keyPressEvent(QKeyEvent* event)
{
    // Enter would put the last value back before the window's 确定 sees the field; the
    // window gets the key with the typed text still there.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !HoldsValue()) {
        event->ignore();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}
