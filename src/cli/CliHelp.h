#pragma once
#include "CliCommand.h"

#include <iosfwd>

// The help texts, laid out from the tables: a left column (an option with its value, or a
// command with its arguments) and lines of help beside it. A left column too wide for its
// place gets a line of its own.

// The lines of `lines` ('\n' between them), the first beside `left`, all starting at
// column indent + width.
void WriteHelpRow(std::ostream& out, const std::string& left, const char* lines, int width, int indent = 2);

// Every listed row of an option table.
void WriteOptionRows(std::ostream& out, std::span<const OptionRow> table, int width);

// "Usage: vennory NAME USAGE", the description and the options of one command.
void WriteCommandHelp(std::ostream& out, const CliCommand& command);
