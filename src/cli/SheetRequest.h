#pragma once
#include "OptionParser.h"

#include <QString>
#include <optional>

// What `vennory sheet` is asked to make, in the terms of the window's batch panel: the
// texts its editors would hold and the buttons and saves that follow.
struct SheetRequest {
    std::optional<QString> serial; // none: continue the sequence kept in code.txt
    QString prefix;                // in capitals, as the editor turns typed letters
    QString suffix;
    QString count = QStringLiteral("1");
    QString copies = QStringLiteral("4");
    bool down = false;
    QString columns = QStringLiteral("4");
    std::optional<QString> rowHeight;   // the sheet's row height editor
    std::optional<QString> columnWidth; // the sheet's column width editor
    QString dataFile;                   // empty: not saved
    QString sheetFile;
    bool exportLabels = false;
};

inline constexpr TextOption kSerialOption{"--serial", "S", "--serial needs a serial number"};
inline constexpr TextOption kPrefixOption{"--prefix", "P"};
inline constexpr TextOption kSuffixOption{"--suffix", "X"};
inline constexpr IntegerOption kCountOption{"--count", "N"};
inline constexpr IntegerOption kCopiesOption{"--copies", "C"};
inline constexpr SwitchOption kDownOption{"--down"};
// The window's 列数 editor takes two characters, so it names 1 to 99 columns (its spin
// buttons go from 1 to 12); 0, a negative count or more columns are no sheet it makes.
inline constexpr int kSheetColumnsMaximum = 99;
inline constexpr IntegerOption kColumnsOption{"--columns", "C", 1, kSheetColumnsMaximum};
inline constexpr IntegerOption kRowHeightOption{"--row-height", "N"};
inline constexpr IntegerOption kColumnWidthOption{"--col-width", "N"};
inline constexpr TextOption kDataFileOption{"--tmd", "FILE", "--tmd needs a file name"};
inline constexpr TextOption kSheetFileOption{"--txm", "FILE", "--txm needs a file name"};
inline constexpr SwitchOption kExportOption{"--export"};

// The rows of the sheet command's table that make the request, in the order its help lists
// them.
inline constexpr std::array<OptionRow, 12> kSheetRequestRows = {{
    {&kSerialOption, "the first serial (default: the text of code.txt, which the run then\n"
                     "rewrites with the next serial; with --serial code.txt is left alone)"},
    {&kPrefixOption, "letters before the serial (typed letters become capitals)"},
    {&kSuffixOption, "letters after the serial (likewise)"},
    {&kCountOption, "number of serial rows (default 1)"},
    {&kCopiesOption, "labels per row (default 4)"},
    {&kDownOption, "count down instead of up"},
    {&kColumnsOption, "labels per sheet row, 1 to 99 (default 4)"},
    {&kRowHeightOption, "the sheet's row height editor: rows become N + 10 pixels"},
    {&kColumnWidthOption, "the sheet's column width editor: columns become N + 10 pixels"},
    {&kDataFileOption, "save the data table (\".TMD\" is added unless FILE ends with it;\n"
                       "a folder is refused)"},
    {&kSheetFileOption, "save the label sheet (\".TXM\" likewise)"},
    {&kExportOption, "write the labels into the barcode folder (1.jpg ... N.jpg as bitmaps,\n"
                     "unless the settings or --export-format and --export-names say otherwise)"},
}};

// Reads a request from options the table has already checked.
SheetRequest ReadSheetRequest(const ParsedOptions& arguments);
