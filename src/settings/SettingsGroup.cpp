/*
 * Helpers the settings stores share: two ways to read a yes-or-no entry, and one write of a single
 * section that either sets keys through a callback or removes the section.
 */
#include "SettingsGroup.h"

#include <QSettings>

bool ReadFlag(const QSettings& settings, const char* key)
{
    const QString value = settings.value(QLatin1String(key)).toString().trimmed();
    return value == u"true" || value == u"1";
}

bool ReadSwitch(const QSettings& settings, const char* key, bool fallback)
{
    // Lower-cased first, so "Yes", "ON" and "TRUE" all count.
    const QString value = settings.value(QLatin1String(key)).toString().trimmed().toLower();
    if (value == u"true" || value == u"1" || value == u"yes" || value == u"on")
        return true;
    if (value == u"false" || value == u"0" || value == u"no" || value == u"off")
        return false;
    return fallback;
}

bool WriteSettingsGroup(const QString& file, const QString& group, const std::function<void(QSettings&)>& write,
                        QString& error)
{
    error.clear();
    QSettings settings(file, QSettings::IniFormat);
    if (!settings.isWritable()) {
        error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    if (write)
        write(settings);
    else
        settings.remove(group);
    // Only sync and the status after it show whether the write reached the file; isWritable alone
    // cannot tell.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    return true;
}
