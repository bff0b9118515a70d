/*
 * Lays out the help texts in two columns. WriteHelpRow pads a left column to a fixed width and
 * starts every further help line at that same column. WriteOptionRows feeds it each listed row of
 * an option table, and WriteCommandHelp puts a command's usage line and description before its
 * options.
 */
#include "CliHelp.h"

#include <ostream>
#include <string>

namespace {

// A command's options start their help in this column, less the indent.
constexpr int kCommandOptionWidth = 17;

// Spelling, then ", alias" and " VALUE" when each is present: label's -o row gives "-o, --output
// FILE".
std::string OptionLeftColumn(const CliOption& option)
{
    std::string left = option.spelling;
    if (option.alias)
        left += std::string(", ") + option.alias;
    if (option.valueName)
        left += std::string(" ") + option.valueName;
    return left;
}

} // namespace

void WriteHelpRow(std::ostream& out, const std::string& left, const char* lines, int width, int indent)
{
    const std::string margin(indent, ' ');
    const std::string column(indent + width, ' ');
    out << margin << left;
    // A left column of width characters or more leaves no gap, so its help starts on the next
    // line: with width 17, "-o, --output FILE" (17 characters) gets a line of its own.
    if (left.size() < static_cast<size_t>(width))
        out << std::string(width - left.size(), ' ');
    else
        out << '\n' << column;
    for (const char* line = lines; *line; ++line) {
        out << *line;
        // Each newline in the help is followed by the column's spaces, so every following line
        // lines up under the first.
        if (*line == '\n')
            out << column;
    }
    out << '\n';
}

void WriteOptionRows(std::ostream& out, std::span<const OptionRow> table, int width)
{
    for (const OptionRow& row : table)
        if (*row.help)
            WriteHelpRow(out, OptionLeftColumn(*row.option), row.help, width);
}

void WriteCommandHelp(std::ostream& out, const CliCommand& command)
{
    out << "Usage: vennory " << command.name << ' ' << (command.usage ? command.usage : command.synopsis) << '\n'
        << command.description;
    bool listed = false;
    // The blank line and the options are written only when some row has help, so dump, whose one
    // row has none, ends at its description.
    for (const OptionRow& row : command.options)
        listed = listed || *row.help;
    if (listed) {
        out << '\n';
        WriteOptionRows(out, command.options, kCommandOptionWidth);
    }
}
