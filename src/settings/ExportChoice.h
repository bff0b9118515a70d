#pragma once
#include "SettingsFile.h"

#include <QString>
#include <optional>

// How 导出 writes the labels of a run. The default is the export as it always was: 24-bit
// bitmap bytes named 1.jpg ... N.jpg. Kept in the settings file; `vennory sheet`'s
// --export-format, --export-names and --module replace it for one run.
enum class ExportFormat { Bmp, Png, Svg, Pdf };
enum class ExportNames { Number, Text };

struct ExportChoice {
    ExportFormat format = ExportFormat::Bmp;
    ExportNames names = ExportNames::Number;
    // The narrow element's width of the vector formats. 0.33 mm (13 mil) is the width most
    // scanners and label stocks are made for; the bitmaps keep their 2 pixels a module.
    double moduleMm = kDefaultModuleMm;

    static constexpr double kDefaultModuleMm = 0.33;
    // Narrower bars than a tenth of a millimetre no printer shows; wider than 2 mm makes
    // labels of half a metre.
    static constexpr double kMinimumModuleMm = 0.1;
    static constexpr double kMaximumModuleMm = 2.0;

    bool IsVector() const { return format == ExportFormat::Svg || format == ExportFormat::Pdf; }
    friend bool operator==(const ExportChoice&, const ExportChoice&) = default;
};

// "bmp", "png", "svg", "pdf": the spelling of the settings file and the command line.
QString ExportFormatName(ExportFormat format);
std::optional<ExportFormat> ExportFormatFromName(const QString& name);
// "number", "text".
QString ExportNamesName(ExportNames names);
std::optional<ExportNames> ExportNamesFromName(const QString& name);
// A module width as typed ("0.33", "0,33", " .5 "), when it is a number in range.
std::optional<double> ModuleMmFromText(const QString& text);
// "0.33": the shortest text that reads back as the value.
QString ModuleMmText(double moduleMm);

// The export choice in the settings file, section [export]. A missing or unreadable entry
// reads as its default.
class ExportChoiceStore {
public:
    explicit ExportChoiceStore(QString file = DefaultSettingsFile());

    ExportChoice Load() const;
    // False, with the reason in errorString, when the module width is out of range or the
    // file could not be written; then nothing was stored.
    bool Store(const ExportChoice& choice);
    QString errorString() const { return error_; }

private:
    QString file_;
    QString error_;
};
