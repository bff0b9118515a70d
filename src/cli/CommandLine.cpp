#include "CommandLine.h"

#include "CliCommands.h"

#include <array>
#include <ostream>

namespace {

const std::array<CliCommand, 5> kCommands = {{
    {"encode", "TEXT", "print the Code 39 modules of TEXT (1 = bar, 0 = space)", RunEncodeCommand},
    {"label", "TEXT -o FILE", "write the label picture of TEXT (24-bit bitmap) to FILE", RunLabelCommand},
    {"dump", "FILE [--pictures DIR]", "print a .TMD or .TXM table file as JSON", RunDumpCommand},
    {"sheet", "[OPTIONS]", "make serial rows and their label sheet, as the window does;\n"
     "                        --pdf FILE or --printer NAME prints it (vennory sheet --help)",
     RunSheetCommand},
    {"print", "FILE (--pdf OUT | --printer NAME) [--paper SIZE] [--landscape] [OPTIONS]",
     "print a .TXM or .TMD table file to a PDF file or a CUPS queue\n"
     "                        (SIZE: A4, A5, Letter, Legal or WxHmm; default A4;\n"
     "                        vennory print --help lists the OPTIONS)", RunPrintCommand},
}};

bool IsHelp(const QString& argument) { return argument == u"-h" || argument == u"--help"; }

// "-" alone is a text; so is anything after "--".
bool LooksLikeOption(const QString& argument) { return argument.size() > 1 && argument.startsWith(u'-'); }

const CommandOption* FindOption(std::span<const CommandOption> options, const QString& spelling)
{
    for (const CommandOption& option : options)
        if (option.spellings.contains(spelling))
            return &option;
    return nullptr;
}

} // namespace

std::span<const CliCommand> CliCommands() { return kCommands; }

const CliCommand* FindCliCommand(const QString& name)
{
    for (const CliCommand& command : kCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    bool homeGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (IsHelp(argument)) {
            line.help = true;
        } else if (argument == u"--home") {
            if (i + 1 >= arguments.size())
                return {std::nullopt, QStringLiteral("--home needs a folder")};
            line.homeOption = arguments[++i];
            homeGiven = true;
        } else if (argument.startsWith(u"--home=")) {
            line.homeOption = argument.mid(7);
            homeGiven = true;
        } else if (LooksLikeOption(argument)) {
            return {std::nullopt, QStringLiteral("unknown option %1").arg(argument)};
        } else {
            line.command = argument;
            line.arguments = arguments.mid(i + 1);
            break;
        }
    }
    if (homeGiven && line.homeOption.isEmpty())
        return {std::nullopt, QStringLiteral("--home needs a folder")};
    if (!line.command.isEmpty() && !FindCliCommand(line.command))
        return {std::nullopt, QStringLiteral("unknown command %1").arg(line.command)};
    return {line, QString()};
}

std::optional<CommandArguments> ParseCommandArguments(const QStringList& arguments,
                                                      std::span<const CommandOption> options, QString& error)
{
    CommandArguments result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            result.positionals.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelp(argument)) {
            result.help = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString spelling = argument.startsWith(u"--") && equals > 0 ? argument.left(equals) : argument;
        const CommandOption* option = FindOption(options, spelling);
        if (!option) {
            error = QStringLiteral("unknown option %1 (put -- before a text that starts with -)").arg(argument);
            return std::nullopt;
        }
        QString value;
        if (!option->takesValue) {
            if (spelling != argument) {
                error = QStringLiteral("%1 takes no value").arg(spelling);
                return std::nullopt;
            }
        } else if (spelling != argument) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            error = QStringLiteral("%1 needs a value").arg(argument);
            return std::nullopt;
        }
        result.values.insert(option->spellings.constFirst(), value);
    }
    return result;
}

void PrintHelp(std::ostream& out)
{
    out << "Usage: vennory [--home DIR] [COMMAND ARGUMENTS]\n"
           "\n"
           "Without a command, vennory opens its window (it needs a display; without one, run it\n"
           "under xvfb-run: xvfb-run -a vennory).\n"
           "\n"
           "Commands:\n";
    for (const CliCommand& command : kCommands) {
        const std::string usage = std::string(command.name) + " " + command.synopsis;
        // Long synopses take a line of their own, so that the summaries stay in one column.
        const std::string gap = usage.size() < 22 ? std::string(22 - usage.size(), ' ')
                                                  : "\n" + std::string(24, ' ');
        out << "  " << usage << gap << command.summary
            << '\n';
    }
    out << "\n"
           "Options:\n"
           "  --home DIR            the program folder, holding code.txt, barcode/ and Help/\n"
           "                        (default: the folder of the executable; the environment\n"
           "                        variable VENNORY_HOME does the same, the option wins)\n"
           "  -h, --help            show this help\n"
           "\n"
           "A TEXT is taken as UTF-8 and converted to GBK; put -- before a TEXT that starts with -.\n"
           "Exit status: 0 done (every page sent), 1 failed (for example a file that cannot be read\n"
           "or written, or a printer that is unknown or refuses the job), 2 usage error.\n";
}

int ReportUsageError(std::ostream& err, const QString& message)
{
    err << "vennory: " << message.toStdString() << "\n"
        << "Try 'vennory --help' for the commands and options.\n";
    return kExitUsage;
}

int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err)
{
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.line)
        return ReportUsageError(err, parsed.error);
    const CommandLine& line = *parsed.line;
    if (line.help) {
        PrintHelp(out);
        return kExitSuccess;
    }
    const CliCommand* command = FindCliCommand(line.command);
    if (!command)
        return ReportUsageError(err, QStringLiteral("no command given"));

    CliContext context{out, err, ProgramDirectory::ForThisProcess(line.homeOption)};
    return command->run(line.arguments, context);
}
