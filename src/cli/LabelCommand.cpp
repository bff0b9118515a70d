/*
 * Runs label. It requires -o, reads the label options as encode does, and renders the TEXT's label
 * picture at 96 dpi. It then writes the picture to the file through WriteFileReplacing.
 */
#include "CliCommands.h"
#include "LabelOptionRows.h"

#include "barcode/LabelRenderer.h"
#include "fileio/FileReplacing.h"
#include "text/GbkText.h"

#include <ostream>

namespace {

constexpr TextOption kOutput{"-o", "FILE", nullptr, "--output"};

// -o is named in the usage line, so not listed again.
constexpr std::array<OptionRow, 1> kOutputRows = {{{&kOutput, ""}}};
// -o comes first, then the five shared label rows; --keep-width is not among them, so label
// refuses it as an unknown option.
constexpr auto kLabelOptions = JoinOptionRows(kOutputRows, kLabelOptionRows);

int RunLabel(const ParsedOptions& arguments, CliContext& context)
{
    // -o has no empty message, so a missing -o and "-o=" both reach this one usage error.
    const QString output = arguments.Value(kOutput).value_or(QString());
    if (output.isEmpty())
        return ReportUsageError(context.err, QStringLiteral("label needs -o FILE"));
    QString error;
    const std::optional<LabelOptions> options = ReadLabelOptions(arguments, error);
    if (!options)
        return ReportUsageError(context.err, error);

    // The window on a 96-dpi screen captures exactly these bytes.
    const QByteArray picture = RenderLabelPicture(QStringToGbk(arguments.positionals[0]), 96, *options);
    // A failed write is status 1, not a usage error, and the message carries the error text the
    // writer gives back.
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
    .description = "The label options stored by the window's page 条码 apply; the options below replace\n"
                   "them for this run.\n",
    .options = kLabelOptions,
    .texts = {1, "label takes one TEXT"},
    .run = RunLabel,
};
