/*
 * Turns the export choice to and from the [export] section of the settings file: the two
 * enumerations through their name tables, the module width through a text form that takes either
 * decimal mark. Load reads each key on its own and falls back to that member's default, so one bad
 * entry spoils nothing else; Store checks the module width before handing the writing to
 * WriteSettingsGroup.
 */
#include "ExportChoice.h"

#include "SettingsGroup.h"

#include <QSettings>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr char kFormat[] = "export/format";
constexpr char kNames[] = "export/names";
constexpr char kModule[] = "export/module";

// The order matters for one case only: EnumName gives the first spelling for a value the table
// does not list.
constexpr std::array<std::pair<ExportFormat, const char*>, 4> kFormatNames = {{
    {ExportFormat::Bmp, "bmp"},
    {ExportFormat::Png, "png"},
    {ExportFormat::Svg, "svg"},
    {ExportFormat::Pdf, "pdf"},
}};

constexpr std::array<std::pair<ExportNames, const char*>, 2> kNamesNames = {{
    {ExportNames::Number, "number"},
    {ExportNames::Text, "text"},
}};

bool ModuleInRange(double moduleMm)
{
    // isfinite turns away NaN and infinities; the 1e-9 tolerance lets a width that was computed to
    // land on a limit, a little off in binary, still count as in range.
    return std::isfinite(moduleMm) && moduleMm >= ExportChoice::kMinimumModuleMm - 1e-9
           && moduleMm <= ExportChoice::kMaximumModuleMm + 1e-9;
}

} // namespace

QString ExportFormatName(ExportFormat format) { return EnumName(kFormatNames, format); }
std::optional<ExportFormat> ExportFormatFromName(const QString& name) { return EnumFromName(kFormatNames, name); }
QString ExportNamesName(ExportNames names) { return EnumName(kNamesNames, names); }
std::optional<ExportNames> ExportNamesFromName(const QString& name) { return EnumFromName(kNamesNames, name); }

std::optional<double> ModuleMmFromText(const QString& text)
{
    // Operators with a Chinese or German desktop type either mark.
    QString number = text.trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !ModuleInRange(value))
        return std::nullopt;
    return value;
}

// Six significant digits: 0.33 gives "0.33" and 1.25 gives "1.25", with no trailing zeros, and
// Load reads the text back through ModuleMmFromText.
QString ModuleMmText(double moduleMm) { return QString::number(moduleMm, 'g', 6); }

ExportChoiceStore::ExportChoiceStore(QString file) : file_(std::move(file)) {}

ExportChoice ExportChoiceStore::Load() const
{
    const QSettings settings(file_, QSettings::IniFormat);
    ExportChoice choice;
    choice.format = ExportFormatFromName(settings.value(QLatin1String(kFormat)).toString()).value_or(choice.format);
    choice.names = ExportNamesFromName(settings.value(QLatin1String(kNames)).toString()).value_or(choice.names);
    choice.moduleMm = ModuleMmFromText(settings.value(QLatin1String(kModule)).toString()).value_or(choice.moduleMm);
    return choice;
}

bool ExportChoiceStore::Store(const ExportChoice& choice)
{
    error_.clear();
    if (!ModuleInRange(choice.moduleMm)) {
        error_ = QStringLiteral("the module width is out of range");
        return false;
    }
    // A choice at its defaults is stored as no section at all rather than as three keys holding
    // the default values.
    if (choice == ExportChoice())
        return WriteSettingsGroup(file_, QStringLiteral("export"), {}, error_);
    return WriteSettingsGroup(
        file_, QStringLiteral("export"),
        [&](QSettings& settings) {
            settings.setValue(QLatin1String(kFormat), ExportFormatName(choice.format));
            settings.setValue(QLatin1String(kNames), ExportNamesName(choice.names));
            settings.setValue(QLatin1String(kModule), ModuleMmText(choice.moduleMm));
        },
        error_);
}
