#include "CliCommands.h"

#include "barcode/Code39.h"
#include "text/GbkText.h"

#include <ostream>

int RunEncodeCommand(const QStringList& arguments, CliContext& context)
{
    QString error;
    const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, {}, error);
    if (!parsed)
        return ReportUsageError(context.err, error);
    if (parsed->help) {
        context.out << "Usage: vennory encode TEXT\n";
        return kExitSuccess;
    }
    if (parsed->positionals.size() != 1)
        return ReportUsageError(context.err, QStringLiteral("encode takes one TEXT"));

    const QByteArray modules = BuildModuleString(StandardPatternTable(), QStringToGbk(parsed->positionals[0]));
    context.out << modules.toStdString() << '\n';
    return kExitSuccess;
}
