#pragma once
#include "CliContext.h"
#include "OptionParser.h"

#include <span>

// How many texts a command takes beside its options, and the usage error otherwise.
struct TextCount {
    int count;           // 0, 1 or kAnyTextCount
    const char* message; // for no texts: "%1" is the first text given
};
// Any number of texts, such as the search words of `vennory stock`.
inline constexpr int kAnyTextCount = -1;

// One command, described once: the help is made from these fields and the option table,
// and the same table parses its arguments. The values it reads are checked before run is
// called: unknown options, missing values, the number of texts, integers and values that
// may not be empty are usage errors that never reach run.
struct CliCommand {
    const char* name;
    const char* synopsis;    // its arguments in the command list
    const char* usage;       // its arguments in its own help; nullptr: the synopsis
    const char* summary;     // its lines in the command list
    const char* description; // the lines below the usage line of its own help
    std::span<const OptionRow> options;
    TextCount texts;
    int (*run)(const ParsedOptions& arguments, CliContext& context);
};

// One message line and a pointer to --help on err; returns kExitUsage.
int ReportUsageError(std::ostream& err, const QString& message);
