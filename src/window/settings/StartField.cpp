#include "StartField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// More digits than any sheet has labels, few enough that the number stays an int.
constexpr int kMostDigits = 6;

} // namespace

StartField::StartField(QWidget* parent) : QSpinBox(parent)
{
    setAccelerated(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State StartField::validate(QString& text, int&) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QValidator::Intermediate;
    if (trimmed.size() > kMostDigits)
        return QValidator::Invalid;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    }
    const int number = trimmed.toInt();
    return number >= minimum() && number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void StartField::focusOutEvent(QFocusEvent* event)
{
    if (HoldsValue()) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    // The spin box would put its last value back here; the text stays for the page to
    // refuse. The edit still hears that it lost the focus, so its cursor stops.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}

void StartField::keyPressEvent(QKeyEvent* event)
{
    // Enter would put the last value back before the window's 确定 sees the field; the
    // window gets the key with the typed text still there.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !HoldsValue()) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}
