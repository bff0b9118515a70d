#include "CliCommands.h"

#include "barcode/LabelRenderer.h"
#include "fileio/FileReplacing.h"
#include "text/GbkText.h"

#include <ostream>

namespace {

constexpr TextOption kOutput{"-o", "FILE", nullptr, "--output"};

// Named in the usage line, so not listed again.
constexpr OptionRow kOptions[] = {{&kOutput, ""}};

int RunLabel(const ParsedOptions& arguments, CliContext& context)
{
    const QString output = arguments.Value(kOutput).value_or(QString());
    if (output.isEmpty())
        return ReportUsageError(context.err, QStringLiteral("label needs -o FILE"));

    // The window on a 96-dpi screen captures exactly these bytes.
    const QByteArray picture = RenderLabelPicture(QStringToGbk(arguments.positionals[0]), 96);
    QString error;
    if (!WriteFileReplacing(output, picture, &error)) {
        context.err << "vennory: cannot write " << output.toStdString() << ": " << error.toStdString() << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace

const CliCommand kLabelCommand{
    .name = "label",
    .synopsis = "TEXT -o FILE",
    .usage = nullptr,
    .summary = "write the label picture of TEXT (24-bit bitmap) to FILE",
    .description = "",
    .options = kOptions,
    .texts = {1, "label takes one TEXT"},
    .run = RunLabel,
};
