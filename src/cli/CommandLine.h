#pragma once
#include "CliCommand.h"

#include <QString>
#include <QStringList>
#include <iosfwd>
#include <optional>
#include <span>

class NamedPrinters;

// The command line of vennory: `vennory [--home DIR] [COMMAND ARGS...]`. Without a command
// it opens the window, with the file `vennory [--home DIR] FILE` names loaded; with one it
// runs headless and exits.

// The commands in the order the help lists them.
std::span<const CliCommand* const> CliCommands();
const CliCommand* FindCliCommand(const QString& name);

struct CommandLine {
    QString homeOption;
    bool help = false;
    bool version = false;  // --version: print it and exit, like help
    QString command;       // empty: open the window
    QString openFile;      // the file the window opens with, if any
    QStringList arguments; // what follows the command's name
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;
    QString error; // set when line is empty
};

// Reads the program's options before the command (--home DIR, --home=DIR, -h, --help,
// --version) and the command's name; the command's own table reads the rest.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

void PrintHelp(std::ostream& out);

// Runs a command line that names a command or asks for help or the version, with the
// application object already created; never opens the window (without a command it is a
// usage error). Printing goes to the printers named through `printers`.
int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err, NamedPrinters& printers);
