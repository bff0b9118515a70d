#include "CliCommands.h"

#include "barcode/LabelRenderer.h"
#include "text/GbkText.h"

#include <QSaveFile>
#include <array>
#include <ostream>

namespace {

const std::array<CommandOption, 1> kOptions = {{{{QStringLiteral("-o"), QStringLiteral("--output")}}}};

// Written beside the target and renamed into place, so that a failed write leaves an
// earlier file as it was.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

int RunLabelCommand(const QStringList& arguments, CliContext& context)
{
    QString error;
    const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, kOptions, error);
    if (!parsed)
        return ReportUsageError(context.err, error);
    if (parsed->help) {
        context.out << "Usage: vennory label TEXT -o FILE\n";
        return kExitSuccess;
    }
    if (parsed->positionals.size() != 1)
        return ReportUsageError(context.err, QStringLiteral("label takes one TEXT"));
    const QString output = parsed->values.value(QStringLiteral("-o"));
    if (output.isEmpty())
        return ReportUsageError(context.err, QStringLiteral("label needs -o FILE"));

    // The window on a 96-dpi screen captures exactly these bytes.
    const QByteArray picture = RenderLabelPicture(QStringToGbk(parsed->positionals[0]), 96);
    if (!WriteWhole(output, picture, error)) {
        context.err << "vennory: cannot write " << output.toStdString() << ": " << error.toStdString() << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}
