/*
 * Turns the program's arguments into one run. ParseCommandLine reads the program's own options up
 * to the first text and decides whether that text is a command or a file for the window.
 * RunCommandLine answers help and the version, and parses the remaining words against the
 * command's own table. It then checks the texts and option values, builds the CliContext and calls
 * the command's run function. Every refusal goes through ReportUsageError and gives status 2
 * before the command does anything.
 */
#include "CommandLine.h"

#include "CliCommands.h"
#include "CliHelp.h"

#include <QFileInfo>
#include <array>
#include <ostream>

namespace {

// The help lists the commands in this order, and FindCliCommand searches them in it.
const std::array<const CliCommand*, 8> kCommands = {
    &kEncodeCommand, &kLabelCommand,     &kDumpCommand,  &kSheetCommand,
    &kPrintCommand,  &kCalibrateCommand, &kStockCommand, &kVerifyCommand,
};

// Only the program answers it; the window's caption keeps its own spelling of the version.
constexpr SwitchOption kVersionOption{"--version"};

// The program's own options, before the command.
constexpr OptionRow kProgramOptions[] = {
    {&kHomeOption, "the program folder, holding code.txt, barcode/ and Help/\n"
                   "(default: the folder of the executable when it may be\n"
                   "written, else ~/.local/share/vennory or $XDG_DATA_HOME/vennory;\n"
                   "the environment variable VENNORY_HOME does the same as\n"
                   "this option, the option wins)"},
    {&kHelpOption, "show this help"},
    {&kVersionOption, "print the version"},
};

// The command list and the program's options start their help in this column, less the
// indent.
constexpr int kProgramHelpWidth = 22;

// A first word that is no command is a file for the window when it exists, names a folder
// (the desktop passes full paths) or ends like a file the window opens; anything else is
// a mistyped command and said so.
bool NamesAFileToOpen(const QString& word)
{
    // The extension test ignores case, so "label.txm" counts as well as "LABEL.TXM".
    for (const char* extension : {".TMD", ".TXM", ".txt", ".csv"}) {
        if (word.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    // Any word holding a slash counts as a path, whether or not it exists; a bare word is looked
    // up on disk relative to the working folder.
    return word.contains(u'/') || QFileInfo::exists(word);
}

} // namespace

std::span<const CliCommand* const> CliCommands() { return kCommands; }

const CliCommand* FindCliCommand(const QString& name)
{
    for (const CliCommand* command : kCommands)
        if (name == QLatin1String(command->name))
            return command;
    return nullptr;
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments)
{
    QString error;
    // In Program mode parsing stops at the first text, so the command's name and everything after
    // it stay unparsed: "--home /x label -o a.bmp ABC" gives home "/x", command "label" and
    // arguments "-o a.bmp ABC".
    const std::optional<ParsedOptions> parsed = ParseOptions(arguments, kProgramOptions, ParseMode::Program, error);
    // --home has an empty message, so "vennory --home=" and a bare trailing "vennory --home" both
    // end as "--home needs a folder".
    if (!parsed || !CheckOptionValues(*parsed, kProgramOptions, error))
        return {std::nullopt, error};
    CommandLine line;
    line.homeOption = parsed->Value(kHomeOption).value_or(QString());
    line.help = parsed->help;
    line.version = parsed->Value(kVersionOption);
    if (!parsed->positionals.isEmpty()) {
        line.command = parsed->positionals.constFirst();
        line.arguments = parsed->positionals.mid(1);
    }
    // A first word that is no command either becomes the window's file or is refused; the window
    // takes one file, so any word after it is a usage error.
    if (!line.command.isEmpty() && !FindCliCommand(line.command)) {
        if (!NamesAFileToOpen(line.command))
            return {std::nullopt, QStringLiteral("unknown command %1").arg(line.command)};
        if (!line.arguments.isEmpty())
            return {std::nullopt, QStringLiteral("the window opens one file: %1").arg(line.arguments.constFirst())};
        line.openFile = line.command;
        line.command.clear();
    }
    return {line, QString()};
}

void PrintHelp(std::ostream& out)
{
    out << "Usage: vennory [--home DIR] [COMMAND ARGUMENTS]\n"
           "       vennory [--home DIR] [FILE]\n"
           "\n"
           "Without a command, vennory opens its window (it needs a display; without one, run it\n"
           "under xvfb-run: xvfb-run -a vennory). A FILE is loaded as 打开 loads it: a label sheet\n"
           "(.TXM) in layout mode, a data table (.TMD) or a list of codes (.txt, .csv) in data mode.\n"
           "\n"
           "Commands:\n";
    // The left column is the command's name and synopsis; print's long synopsis is wider than 22,
    // so its summary starts on the line below it.
    for (const CliCommand* command : kCommands)
        WriteHelpRow(out, std::string(command->name) + ' ' + command->synopsis, command->summary, kProgramHelpWidth);
    out << "\n"
           "Options:\n";
    WriteOptionRows(out, kProgramOptions, kProgramHelpWidth);
    out << "\n"
           "A TEXT is taken as UTF-8 and converted to GBK; put -- before a TEXT that starts with -.\n"
           "Exit status: 0 done (every page sent), 1 failed (for example a file that cannot be read\n"
           "or written, a printer that is unknown or refuses the job, or a page that fails the\n"
           "check before printing), 2 usage error, 3 done and every output written, but some label\n"
           "does not scan as its text (sheet, see --no-verify; verify: the PDF differs from --expect).\n";
}

int ReportUsageError(std::ostream& err, const QString& message)
{
    err << "vennory: " << message.toStdString() << "\n"
        << "Try 'vennory --help' for the commands and options.\n";
    return kExitUsage;
}

int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err, NamedPrinters& printers)
{
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    // Both a parse failure and an unknown command come back here with the error text set.
    if (!parsed.line)
        return ReportUsageError(err, parsed.error);
    const CommandLine& line = *parsed.line;
    // Program help is checked before the version and before any command, so "vennory --help label"
    // prints this help; label's own help needs "vennory label --help".
    if (line.help) {
        PrintHelp(out);
        return kExitSuccess;
    }
    if (line.version) {
        out << "vennory " VENNORY_VERSION "\n";
        return kExitSuccess;
    }
    // With no command, only options given or a file for the window, nothing is found and the run
    // is a usage error; this function never opens the window.
    const CliCommand* command = FindCliCommand(line.command);
    if (!command)
        return ReportUsageError(err, QStringLiteral("no command given"));

    // Everything a command's table can refuse is refused here, in this order, before the
    // command does anything.
    QString error;
    const std::optional<ParsedOptions> input = ParseOptions(line.arguments, command->options, ParseMode::Command,
                                                            error);
    if (!input)
        return ReportUsageError(err, error);
    if (input->help) {
        WriteCommandHelp(out, *command);
        return kExitSuccess;
    }
    const QStringList& texts = input->positionals;
    // A count of 0 refuses any text and names the first one as %1; a count of 1 requires exactly
    // one. Other counts are not checked here and are left to the command.
    if (command->texts.count == 0 && !texts.isEmpty())
        return ReportUsageError(err, QString::fromUtf8(command->texts.message).arg(texts.constFirst()));
    if (command->texts.count == 1 && texts.size() != 1)
        return ReportUsageError(err, QString::fromUtf8(command->texts.message));
    // Value rules are checked after the texts, so a wrong number of texts is the error reported
    // even when a value is also bad.
    if (!CheckOptionValues(*input, command->options, error))
        return ReportUsageError(err, error);

    // A --home after the command wins over one before it.
    const QString home = input->Value(kHomeOption).value_or(line.homeOption);
    // The context is built only now, after every usage check, so a refused command line never
    // reaches ProgramDirectory::ForThisProcess.
    CliContext context{out, err, ProgramDirectory::ForThisProcess(home), printers};
    return command->run(*input, context);
}
