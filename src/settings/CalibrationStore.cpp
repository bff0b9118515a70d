/*
 * Keeps each printer's calibration, its offsets and scales, in an INI file. Each printer has its
 * own group under "calibration", keyed by the printer's percent-encoded name. Every read opens the
 * file afresh and falls back to the default field by field. Store checks its input, then rewrites
 * one printer's group through WriteSettingsGroup, which reports any failure in error_. Store
 * writes no keys for a default calibration, and All skips any group that reads as the default.
 */
#include "CalibrationStore.h"

#include "SettingsGroup.h"

#include <QSettings>
#include <QUrl>
#include <algorithm>

namespace {

constexpr char kGroup[] = "calibration";

// Printer names become section keys; "/" and "\" would nest groups, and other bytes read
// badly in the file, so names are kept percent-encoded.
QString KeyOf(const QString& printer)
{
    // Letters, digits and the given marks stay as they are, and every other character becomes %XX,
    // so "HP/Lab" becomes "HP%2FLab".
    return QString::fromLatin1(QUrl::toPercentEncoding(printer, QByteArray("-_.")));
}

// The inverse of KeyOf; All uses it to give back readable printer names.
QString PrinterOf(const QString& key) { return QUrl::fromPercentEncoding(key.toLatin1()); }

// One field as the file holds it, or its default when it is missing, not a whole number or
// out of its range: a hand-edited file never makes a printer print wildly off.
int ReadField(const QSettings& settings, const QString& key, int fallback, int lowest, int highest)
{
    bool ok = false;
    // A value such as "12abc" does not parse, so the field takes its fallback.
    const int value = settings.value(key).toString().trimmed().toInt(&ok);
    return ok && value >= lowest && value <= highest ? value : fallback;
}

PrinterCalibration ReadEntry(const QSettings& settings, const QString& prefix)
{
    using C = PrinterCalibration;
    PrinterCalibration c;
    // Offsets fall back to 0 and scales to kScaleUnit, each checked against its own limits.
    c.offsetX = ReadField(settings, prefix + QStringLiteral("/offsetX"), 0, -C::kOffsetLimit, C::kOffsetLimit);
    c.offsetY = ReadField(settings, prefix + QStringLiteral("/offsetY"), 0, -C::kOffsetLimit, C::kOffsetLimit);
    c.scaleX = ReadField(settings, prefix + QStringLiteral("/scaleX"), C::kScaleUnit, C::kScaleLowest,
                         C::kScaleHighest);
    c.scaleY = ReadField(settings, prefix + QStringLiteral("/scaleY"), C::kScaleUnit, C::kScaleLowest,
                         C::kScaleHighest);
    return c;
}

} // namespace

CalibrationStore::CalibrationStore(QString file) : file_(std::move(file)) {}

PrinterCalibration CalibrationStore::For(const QString& printer) const
{
    // An empty name returns the default calibration without touching the file.
    if (printer.isEmpty())
        return {};
    // The file is opened on every call, so each read sees what the last Store wrote.
    const QSettings settings(file_, QSettings::IniFormat);
    return ReadEntry(settings, QLatin1String(kGroup) + u'/' + KeyOf(printer));
}

std::vector<std::pair<QString, PrinterCalibration>> CalibrationStore::All() const
{
    QSettings settings(file_, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kGroup));
    // Each child group is the key of one printer.
    const QStringList keys = settings.childGroups();
    settings.endGroup();
    std::vector<std::pair<QString, PrinterCalibration>> all;
    for (const QString& key : keys) {
        // The group is closed first, so the full path is given here.
        const PrinterCalibration c = ReadEntry(settings, QLatin1String(kGroup) + u'/' + key);
        if (!c.IsDefault())
            all.emplace_back(PrinterOf(key), c);
    }
    // The list is sorted by decoded name, comparing UTF-16 code units and case-sensitively, so its
    // order does not depend on the order of the file.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

bool CalibrationStore::Store(const QString& printer, const PrinterCalibration& calibration)
{
    // Each call starts with an empty error_.
    error_.clear();
    if (printer.isEmpty()) {
        error_ = QStringLiteral("no printer named");
        return false;
    }
    // Out-of-range values are refused before the file is opened.
    if (!calibration.IsInRange()) {
        error_ = QStringLiteral("the values are out of range");
        return false;
    }
    const QString prefix = QLatin1String(kGroup) + u'/' + KeyOf(printer);
    return WriteSettingsGroup(
        file_, prefix,
        [&](QSettings& settings) {
            // The old group is removed first, so no stale keys remain. For a default calibration
            // the group simply disappears, and For then reads it as the defaults.
            settings.remove(prefix);
            if (calibration.IsDefault())
                return;
            settings.setValue(prefix + QStringLiteral("/offsetX"), calibration.offsetX);
            settings.setValue(prefix + QStringLiteral("/offsetY"), calibration.offsetY);
            settings.setValue(prefix + QStringLiteral("/scaleX"), calibration.scaleX);
            settings.setValue(prefix + QStringLiteral("/scaleY"), calibration.scaleY);
        },
        error_);
}
