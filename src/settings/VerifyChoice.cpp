/*
 * Keeps the two verify switches in the [verify] section of the settings file, reading each through
 * ReadSwitch so that an unclear value keeps its default.
 */
#include "VerifyChoice.h"

#include "SettingsGroup.h"

#include <QSettings>

namespace {

constexpr char kLabels[] = "verify/labels";
constexpr char kPages[] = "verify/pages";

} // namespace

VerifyChoiceStore::VerifyChoiceStore(QString file) : file_(std::move(file)) {}

VerifyChoice VerifyChoiceStore::Load() const
{
    const QSettings settings(file_, QSettings::IniFormat);
    // The fallbacks come from a default choice, so labels reads as on and pages as off unless the
    // file clearly says otherwise.
    const VerifyChoice defaults;
    VerifyChoice choice;
    choice.labels = ReadSwitch(settings, kLabels, defaults.labels);
    choice.pages = ReadSwitch(settings, kPages, defaults.pages);
    return choice;
}

bool VerifyChoiceStore::Store(const VerifyChoice& choice)
{
    if (choice == VerifyChoice())
        return WriteSettingsGroup(file_, QStringLiteral("verify"), {}, error_);
    return WriteSettingsGroup(
        file_, QStringLiteral("verify"),
        [&](QSettings& settings) {
            settings.setValue(QLatin1String(kLabels), choice.labels);
            settings.setValue(QLatin1String(kPages), choice.pages);
        },
        error_);
}
