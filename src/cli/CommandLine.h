#pragma once
#include "app/ProgramDirectory.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <iosfwd>
#include <optional>
#include <span>

// The command line of vennory: `vennory [--home DIR] [COMMAND ARGS...]`. Without a command
// it opens the window; with one it runs headless and exits.

enum CliExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // the command could not do its job (a file it could not write ...)
    kExitUsage = 2,    // unknown command or option, missing argument
};

struct CliContext {
    std::ostream& out;
    std::ostream& err;
    ProgramDirectory home;
};

// One command: its name, its arguments as the help shows them, one line of summary and the
// function that runs it with the arguments after its name.
struct CliCommand {
    const char* name;
    const char* synopsis;
    const char* summary;
    int (*run)(const QStringList& arguments, CliContext& context);
};

// The commands in the order the help lists them.
std::span<const CliCommand> CliCommands();
const CliCommand* FindCliCommand(const QString& name);

struct CommandLine {
    QString homeOption;
    bool help = false;
    QString command;       // empty: open the window
    QStringList arguments; // what follows the command's name
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;
    QString error;  // set when line is empty
};

// Reads the options before the command (--home DIR, --home=DIR, -h, --help) and the
// command's name; the command parses its own arguments.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// A command's arguments: positionals, and options that take a value. "--" ends the
// options, so that a text may start with "-".
struct CommandArguments {
    QStringList positionals;
    QMap<QString, QString> values;  // by the option's first spelling
    bool help = false;
};

struct CommandOption {
    QStringList spellings;  // e.g. {"-o", "--output"}
    bool takesValue = true; // false: a switch, found in values with an empty value
};

// nullopt and a message for an unknown option or an option without its value.
std::optional<CommandArguments> ParseCommandArguments(const QStringList& arguments,
                                                      std::span<const CommandOption> options, QString& error);

void PrintHelp(std::ostream& out);
// One message line and a pointer to --help on err; returns kExitUsage.
int ReportUsageError(std::ostream& err, const QString& message);

// Runs a command line that names a command or asks for help, with the application object
// already created; never opens the window (without a command it is a usage error).
int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);
