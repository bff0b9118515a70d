/*
 * Runs dump. It loads one table file, optionally writes its cell pictures into a folder, and then
 * prints the table as one JSON line. A file that does not load, or a picture folder that cannot be
 * made or filled, gives status 1 before any JSON is written.
 */
#include "CliCommands.h"

#include "table/file/TableDump.h"
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"

#include <QDir>
#include <ostream>

namespace {

// An empty folder is no usage error: like any folder that cannot be made, it fails the run.
constexpr TextOption kPictures{"--pictures", "DIR"};

// Named in the usage line and the description, so not listed again.
constexpr OptionRow kDumpOptions[] = {{&kPictures, ""}};

int RunDump(const ParsedOptions& arguments, CliContext& context)
{
    // There is exactly one text here, because the table's count of 1 makes RunCommandLine refuse
    // any other number.
    const QString file = arguments.positionals[0];
    CGridCtrl table;
    int version = 0;
    // The version LoadTableFile reports goes into the JSON alongside the table.
    if (!LoadTableFile(table, file, &version)) {
        context.err << "vennory: " << file.toStdString() << " is not a table file that loads\n";
        return kExitFailure;
    }
    if (const std::optional<QString> folder = arguments.Value(kPictures)) {
        QString error;
        // "--pictures=" gives an empty folder, which fails here with status 1 instead of being a
        // usage error; mkpath also makes any missing parent folders before the pictures are
        // written.
        if (folder->isEmpty() || !QDir().mkpath(*folder) || !WriteCellPictures(table, *folder, &error)) {
            context.err << "vennory: cannot write the pictures into " << folder->toStdString();
            // Only WriteCellPictures fills error, so a folder that is empty or cannot be made is
            // reported without a reason.
            if (!error.isEmpty())
                context.err << ": " << error.toStdString();
            context.err << '\n';
            return kExitFailure;
        }
    }
    context.out << TableToJson(table, version).toStdString() << '\n';
    return kExitSuccess;
}

} // namespace

const CliCommand kDumpCommand{
    .name = "dump",
    .synopsis = "FILE [--pictures DIR]",
    .usage = nullptr,
    .summary = "print a .TMD or .TXM table file as JSON",
    .description = "Prints the table of a .TMD or .TXM file as one JSON object; --pictures\n"
                   "also writes every cell picture as DIR/ROW_COL.bmp.\n",
    .options = kDumpOptions,
    .texts = {1, "dump takes one FILE"},
    .run = RunDump,
};
