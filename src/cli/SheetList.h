#pragma once
#include "CliContext.h"
#include "OptionParser.h"

#include "batch/CodeList.h"

#include <QString>
#include <array>
#include <optional>

inline constexpr TextOption kFromOption{"--from", "FILE", "--from needs a file name (- for standard input)"};

// The row of `vennory sheet` that takes its codes from a list instead of serials.
inline constexpr std::array<OptionRow, 1> kSheetListRows = {{
    {&kFromOption, "the codes of a text or CSV list, one a line, with its copies in an\n"
                   "optional second column (else --copies); - reads standard input.\n"
                   "In place of --serial, --count, --down, --prefix and --suffix;\n"
                   "code.txt is left alone"},
}};

// The list --from names ("-": standard input), or nothing with the reason on err: a file
// that cannot be read, or the first bad line of one.
std::optional<CodeList> ReadSheetList(const QString& name, CliContext& context);
