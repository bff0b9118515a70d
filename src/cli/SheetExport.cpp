/*
 * Builds the export settings for the sheet command. It starts from the stored choice and lets each
 * given option override its own field. An option used without --export, or a value its parser
 * rejects, sets error and returns nullopt.
 */
#include "SheetExport.h"

std::optional<ExportChoice> ReadSheetExport(const ParsedOptions& arguments, bool exporting, QString& error)
{
    const std::optional<QString> format = arguments.Value(kExportFormatOption);
    const std::optional<QString> names = arguments.Value(kExportNamesOption);
    const std::optional<QString> module = arguments.Value(kModuleOption);
    // Without --export the stored choice is never loaded; a default ExportChoice comes back.
    if (!exporting) {
        if (format || names || module) {
            error = QStringLiteral("--export-format, --export-names and --module need --export");
            return std::nullopt;
        }
        return ExportChoice();
    }
    // Each option replaces its own part of the stored choice.
    ExportChoice choice = ExportChoiceStore().Load();
    // The checks run in the order format, names, module, so only the first bad value is reported.
    if (format) {
        const std::optional<ExportFormat> value = ExportFormatFromName(*format);
        if (!value) {
            error = QStringLiteral("unknown export format \"%1\" (bmp, png, svg or pdf)").arg(*format);
            return std::nullopt;
        }
        choice.format = *value;
    }
    if (names) {
        const std::optional<ExportNames> value = ExportNamesFromName(*names);
        if (!value) {
            error = QStringLiteral("unknown export names \"%1\" (number or text)").arg(*names);
            return std::nullopt;
        }
        choice.names = *value;
    }
    if (module) {
        const std::optional<double> value = ModuleMmFromText(*module);
        if (!value) {
            error = QStringLiteral("--module %1 is not a width from 0.1 to 2 mm").arg(*module);
            return std::nullopt;
        }
        choice.moduleMm = *value;
    }
    return choice;
}
