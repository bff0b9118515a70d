/*
 * Runs encode, which prints on one line the Code 39 module string of its one TEXT. It uses the
 * stored label options with this run's options put over them. A ratio or quiet zone that is not
 * offered is a usage error.
 */
#include "CliCommands.h"
#include "LabelOptionRows.h"

#include "barcode/Code39.h"
#include "text/GbkText.h"

#include <ostream>

namespace {

int RunEncode(const ParsedOptions& arguments, CliContext& context)
{
    QString error;
    const std::optional<LabelOptions> options = ReadLabelOptions(arguments, error);
    if (!options)
        return ReportUsageError(context.err, error);
    // The text is turned into GBK bytes first, so the modules are built from those bytes, not from
    // the QString's characters.
    const QByteArray modules = BuildModuleString(StandardPatternTable(), QStringToGbk(arguments.positionals[0]),
                                                 *options);
    context.out << modules.toStdString() << '\n';
    return kExitSuccess;
}

} // namespace

const CliCommand kEncodeCommand{
    .name = "encode",
    .synopsis = "TEXT",
    .usage = nullptr,
    .summary = "print the Code 39 modules of TEXT (1 = bar, 0 = space)",
    .description = "The label options stored by the window's page 条码 apply; the options below replace\n"
                   "them for this run. With --ratio 2.5 every character stands for half a module, so that\n"
                   "a narrow element is 11 or 00 and a wide one 11111 or 00000.\n",
    .options = kLabelOptionRows,
    .texts = {1, "encode takes one TEXT"},
    .run = RunEncode,
};
