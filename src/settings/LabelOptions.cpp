/*
 * Keeps the label options in the [label] section of the settings file. Flags go through ReadFlag,
 * the ratio through its texts "2", "2.5" and "3", and the quiet zone only as 3 or 10; an entry
 * that fails to read keeps that member's default. Store removes the section when every option is
 * at its default, and otherwise writes all six keys.
 */
#include "LabelOptions.h"

#include "SettingsGroup.h"

#include <QSettings>

namespace {

constexpr char kCheckCharacter[] = "label/check-char";
constexpr char kShowCheckCharacter[] = "label/show-check-char";
constexpr char kFullAscii[] = "label/full-ascii";
constexpr char kRatio[] = "label/ratio";
constexpr char kQuietZone[] = "label/quiet-zone";
constexpr char kKeepWidth[] = "label/keep-width";

} // namespace

QString RatioText(BarRatio ratio)
{
    switch (ratio) {
    case BarRatio::Two: return QStringLiteral("2");
    case BarRatio::TwoAndAHalf: return QStringLiteral("2.5");
    case BarRatio::Three: return QStringLiteral("3");
    }
    // Reached only for a value outside the enumeration; it spells the default ratio.
    return QStringLiteral("2");
}

std::optional<BarRatio> ParseRatio(const QString& text)
{
    for (const BarRatio ratio : {BarRatio::Two, BarRatio::TwoAndAHalf, BarRatio::Three}) {
        // Compares against the very texts RatioText writes, so reading and writing share one
        // spelling: " 2.5 " matches, "2.50" does not.
        if (text.trimmed() == RatioText(ratio))
            return ratio;
    }
    return std::nullopt;
}

std::optional<int> ParseQuietZone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == u"3")
        return LabelOptions::kNarrowQuietZone;
    if (trimmed == u"10")
        return LabelOptions::kStandardQuietZone;
    return std::nullopt;
}

LabelOptionsStore::LabelOptionsStore(QString file) : file_(std::move(file)) {}

LabelOptions LabelOptionsStore::Load() const
{
    const QSettings settings(file_, QSettings::IniFormat);
    LabelOptions options;
    options.checkCharacter = ReadFlag(settings, kCheckCharacter);
    options.showCheckCharacter = ReadFlag(settings, kShowCheckCharacter);
    options.fullAscii = ReadFlag(settings, kFullAscii);
    options.ratio = ParseRatio(settings.value(QLatin1String(kRatio)).toString()).value_or(options.ratio);
    options.quietZone =
        ParseQuietZone(settings.value(QLatin1String(kQuietZone)).toString()).value_or(options.quietZone);
    options.keepWidth = ReadFlag(settings, kKeepWidth);
    return options;
}

bool LabelOptionsStore::Store(const LabelOptions& options)
{
    // Equality covers all six members, so a single one off its default writes the whole section.
    if (options == LabelOptions())
        return WriteSettingsGroup(file_, QStringLiteral("label"), {}, error_);
    return WriteSettingsGroup(
        file_, QStringLiteral("label"),
        [&](QSettings& settings) {
            settings.setValue(QLatin1String(kCheckCharacter), options.checkCharacter);
            settings.setValue(QLatin1String(kShowCheckCharacter), options.showCheckCharacter);
            settings.setValue(QLatin1String(kFullAscii), options.fullAscii);
            settings.setValue(QLatin1String(kRatio), RatioText(options.ratio));
            // Stored as an int, which the file holds as digits that ParseQuietZone reads back when
            // they are 3 or 10.
            settings.setValue(QLatin1String(kQuietZone), options.quietZone);
            settings.setValue(QLatin1String(kKeepWidth), options.keepWidth);
        },
        error_);
}
