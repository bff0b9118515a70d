#include "VerifyChoice.h"

#include <QSettings>

namespace {

constexpr char kLabels[] = "verify/labels";
constexpr char kPages[] = "verify/pages";

// An entry someone typed by hand may say yes or no in any of the usual ways; anything else
// keeps the default rather than switching a check off by accident.
bool ReadSwitch(const QSettings& settings, const char* key, bool fallback)
{
    const QString value = settings.value(QLatin1String(key)).toString().trimmed().toLower();
    if (value == u"true" || value == u"1" || value == u"yes" || value == u"on")
        return true;
    if (value == u"false" || value == u"0" || value == u"no" || value == u"off")
        return false;
    return fallback;
}

} // namespace

VerifyChoiceStore::VerifyChoiceStore(QString file) : file_(std::move(file)) {}

VerifyChoice VerifyChoiceStore::Load() const
{
    const QSettings settings(file_, QSettings::IniFormat);
    const VerifyChoice defaults;
    VerifyChoice choice;
    choice.labels = ReadSwitch(settings, kLabels, defaults.labels);
    choice.pages = ReadSwitch(settings, kPages, defaults.pages);
    return choice;
}

bool VerifyChoiceStore::Store(const VerifyChoice& choice)
{
    error_.clear();
    QSettings settings(file_, QSettings::IniFormat);
    if (!settings.isWritable()) {
        error_ = QStringLiteral("%1 cannot be written").arg(file_);
        return false;
    }
    if (choice == VerifyChoice()) {
        settings.remove(QStringLiteral("verify"));
    } else {
        settings.setValue(QLatin1String(kLabels), choice.labels);
        settings.setValue(QLatin1String(kPages), choice.pages);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        error_ = QStringLiteral("%1 cannot be written").arg(file_);
        return false;
    }
    return true;
}
