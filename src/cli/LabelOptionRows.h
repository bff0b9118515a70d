#pragma once
#include "OptionParser.h"

#include "settings/LabelOptions.h"

#include <QString>
#include <array>
#include <optional>

// The label options of the page 条码 for one run of `label`, `encode` and `sheet`: what
// they name replaces the stored setting, the rest is as stored.
inline constexpr SwitchOption kCheckCharOption{"--check-char"};
inline constexpr SwitchOption kShowCheckCharOption{"--show-check-char"};
inline constexpr SwitchOption kFullAsciiOption{"--full-ascii"};
inline constexpr TextOption kRatioOption{"--ratio", "R", "--ratio needs 2, 2.5 or 3"};
inline constexpr TextOption kQuietZoneOption{"--quiet-zone", "N", "--quiet-zone needs 3 or 10"};
// Counting only: `sheet` alone lists it.
inline constexpr SwitchOption kKeepWidthOption{"--keep-width"};

inline constexpr std::array<OptionRow, 5> kLabelOptionRows = {{
    {&kCheckCharOption, "append the modulo-43 check character to the symbol"},
    {&kShowCheckCharOption, "the check character in the caption too (implies --check-char)"},
    {&kFullAsciiOption, "encode every ASCII character as its Full ASCII pair (\"a\" as \"+A\")"},
    {&kRatioOption, "wide elements R narrow ones wide: 2 (default), 2.5 or 3"},
    {&kQuietZoneOption, "quiet zone of N modules on each side: 3 (default) or 10"},
}};
inline constexpr std::array<OptionRow, 1> kKeepWidthRows = {{
    {&kKeepWidthOption, "serials of digits keep their width as they count (0009, 0010, ...)"},
}};

// The stored label options with the command line's in their place; nullopt and a usage
// message for a ratio or quiet zone that is not offered.
std::optional<LabelOptions> ReadLabelOptions(const ParsedOptions& arguments, QString& error);
