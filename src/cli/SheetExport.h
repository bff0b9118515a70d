#pragma once
#include "OptionParser.h"

#include "settings/ExportChoice.h"

#include <QString>
#include <array>
#include <optional>

inline constexpr TextOption kExportFormatOption{"--export-format", "FORMAT",
                                                "--export-format needs bmp, png, svg or pdf"};
inline constexpr TextOption kExportNamesOption{"--export-names", "NAMES", "--export-names needs number or text"};
inline constexpr TextOption kModuleOption{"--module", "MM", "--module needs a width in mm"};

inline constexpr std::array<OptionRow, 3> kSheetExportRows = {{
    {&kExportFormatOption, "with --export: bmp (24-bit bitmaps, as always), png (the same pixels),\n"
                           "svg or pdf (bars and caption as vector shapes, to scale)\n"
                           "(default: the choice of the window's settings window, else bmp)"},
    {&kExportNamesOption, "with --export: number (1.jpg ... N.jpg, or .png/.svg/.pdf) or text (each\n"
                          "file after its label's text, made safe; copies get -2, -3, ...)"},
    {&kModuleOption, "with --export-format svg or pdf: the narrow bar's width in mm, 0.1 to 2\n"
                     "(default 0.33)"},
}};

// How `vennory sheet --export` writes the labels: the stored choice with what the options
// give in its place. nullopt with error set for a usage error (exit 2): a format or naming
// that is not one of the listed, a module width that is not a number from 0.1 to 2, or any
// of the three without --export.
std::optional<ExportChoice> ReadSheetExport(const ParsedOptions& arguments, bool exporting, QString& error);
