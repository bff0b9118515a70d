#include "CliCommands.h"

#include "table/model/GridCtrl.h"
#include "table/file/TableDump.h"
#include "table/file/TableFile.h"

#include <QDir>
#include <array>
#include <ostream>

namespace {

const std::array<CommandOption, 1> kOptions = {{{{QStringLiteral("--pictures")}}}};

} // namespace

int RunDumpCommand(const QStringList& arguments, CliContext& context)
{
    QString error;
    const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, kOptions, error);
    if (!parsed)
        return ReportUsageError(context.err, error);
    if (parsed->help) {
        context.out << "Usage: vennory dump FILE [--pictures DIR]\n"
                       "Prints the table of a .TMD or .TXM file as one JSON object; --pictures\n"
                       "also writes every cell picture as DIR/ROW_COL.bmp.\n";
        return kExitSuccess;
    }
    if (parsed->positionals.size() != 1)
        return ReportUsageError(context.err, QStringLiteral("dump takes one FILE"));
    const QString file = parsed->positionals[0];

    CGridCtrl table;
    int version = 0;
    if (!LoadTableFile(table, file, &version)) {
        context.err << "vennory: " << file.toStdString() << " is not a table file that loads\n";
        return kExitFailure;
    }
    if (parsed->values.contains(QStringLiteral("--pictures"))) {
        const QString folder = parsed->values.value(QStringLiteral("--pictures"));
        if (folder.isEmpty() || !QDir().mkpath(folder) || !WriteCellPictures(table, folder)) {
            context.err << "vennory: cannot write the pictures into " << folder.toStdString() << '\n';
            return kExitFailure;
        }
    }
    context.out << TableToJson(table, version).toStdString() << '\n';
    return kExitSuccess;
}
