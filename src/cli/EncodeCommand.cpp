#include "CliCommands.h"

#include "barcode/Code39.h"
#include "text/GbkText.h"

#include <ostream>

namespace {

int RunEncode(const ParsedOptions& arguments, CliContext& context)
{
    const QByteArray modules = BuildModuleString(StandardPatternTable(), QStringToGbk(arguments.positionals[0]));
    context.out << modules.toStdString() << '\n';
    return kExitSuccess;
}

} // namespace

const CliCommand kEncodeCommand{
    .name = "encode",
    .synopsis = "TEXT",
    .usage = nullptr,
    .summary = "print the Code 39 modules of TEXT (1 = bar, 0 = space)",
    .description = "",
    .options = {},
    .texts = {1, "encode takes one TEXT"},
    .run = RunEncode,
};
