#pragma once
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class QSettings;

// What the stores of the settings file share: how a hand-edited value reads, and how one
// group of the file is written.

// True only for "true" or "1": what the file holds when we wrote it. Anything else is the
// switch's default of off.
bool ReadFlag(const QSettings& settings, const char* key);

// A switch whose default may be on: yes or no in any of the usual spellings; anything else
// keeps the default rather than switching a check off by accident.
bool ReadSwitch(const QSettings& settings, const char* key, bool fallback);

// Writes the group `group` of `file`: removed when the values are their defaults (`write`
// empty), else `write` sets its keys. False, with the reason in `error`, when the file
// cannot be written; QSettings writes through a temporary file and a rename under a lock
// file, so a failed write leaves the old file whole and only says so in its status.
bool WriteSettingsGroup(const QString& file, const QString& group, const std::function<void(QSettings&)>& write,
                        QString& error);

// The values of an enumeration by their names in the file, case ignored.
template <typename Enum, size_t N>
std::optional<Enum> EnumFromName(const std::array<std::pair<Enum, const char*>, N>& table, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const auto& [value, spelling] : table)
        if (wanted.compare(QLatin1String(spelling), Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

template <typename Enum, size_t N>
QString EnumName(const std::array<std::pair<Enum, const char*>, N>& table, Enum value)
{
    for (const auto& [entry, spelling] : table)
        if (entry == value)
            return QLatin1String(spelling);
    return QLatin1String(table[0].second);
}
