#include "CliCommands.h"
#include "PrintOutput.h"

#include "app/SerialNumberFile.h"
#include "barcode/LabelCanvas.h"
#include "batch/DataTable.h"
#include "batch/LabelExport.h"
#include "batch/LabelRun.h"
#include "batch/LabelSheet.h"
#include "batch/SerialRows.h"
#include "batch/TableFileNames.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "table/file/TableFile.h"
#include "text/GbkText.h"

#include <QRegularExpression>
#include <array>
#include <ostream>

namespace {

const std::array<CommandOption, 13 + kPrintOptions.size()> kOptions = {{
    {{QStringLiteral("--serial")}},
    {{QStringLiteral("--prefix")}},
    {{QStringLiteral("--suffix")}},
    {{QStringLiteral("--count")}},
    {{QStringLiteral("--copies")}},
    {{QStringLiteral("--down")}, false},
    {{QStringLiteral("--columns")}},
    {{QStringLiteral("--row-height")}},
    {{QStringLiteral("--col-width")}},
    {{QStringLiteral("--tmd")}},
    {{QStringLiteral("--txm")}},
    {{QStringLiteral("--export")}, false},
    {{QStringLiteral("--home")}},
    kPrintOptions[0],
    kPrintOptions[1],
    kPrintOptions[2],
    kPrintOptions[3],
}};

const char kUsage[] =
    "Usage: vennory sheet [OPTIONS]\n"
    "Generates serial rows and their label sheet as the window's two buttons do, then saves\n"
    "and exports what is asked for.\n"
    "\n"
    "  --serial S       the first serial (default: the text of code.txt, which the run then\n"
    "                   rewrites with the next serial; with --serial code.txt is left alone)\n"
    "  --prefix P       letters before the serial (typed letters become capitals)\n"
    "  --suffix X       letters after the serial (likewise)\n"
    "  --count N        number of serial rows (default 1)\n"
    "  --copies C       labels per row (default 4)\n"
    "  --down           count down instead of up\n"
    "  --columns C      labels per sheet row (default 4)\n"
    "  --row-height N   the sheet's row height editor: rows become N + 10 pixels\n"
    "  --col-width N    the sheet's column width editor: columns become N + 10 pixels\n"
    "  --tmd FILE       save the data table (\".TMD\" is added unless FILE ends with it)\n"
    "  --txm FILE       save the label sheet (\".TXM\" likewise)\n"
    "  --export         write the labels as 1.jpg ... N.jpg into the barcode folder\n"
    "  --home DIR       the program folder holding code.txt and barcode/\n";

// The print queue's name for a sheet made here.
const QString kSheetDocumentName = QStringLiteral("vennory sheet");

// Counts, copies and sizes come from integer boxes in the window; here they must at least
// be integers.
bool IsInteger(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    return integer.match(text).hasMatch();
}

// Rows and labels need no screen; a refusal is remembered for the error message.
class CommandLineFeedback : public BatchFeedback {
public:
    void Refuse(const QString& message, std::optional<BatchField>) override { refusal = message; }
    QString refusal;
};

struct SheetOptions {
    std::optional<QString> serial;
    QString prefix;
    QString suffix;
    QString count = QStringLiteral("1");
    QString copies = QStringLiteral("4");
    bool down = false;
    QString columns = QStringLiteral("4");
    std::optional<QString> rowHeight;
    std::optional<QString> columnWidth;
    QString dataFile;
    QString sheetFile;
    bool exportLabels = false;
    std::optional<QString> home;
};

std::optional<SheetOptions> ReadOptions(const CommandArguments& parsed, QString& error)
{
    const QMap<QString, QString>& values = parsed.values;
    SheetOptions options;
    auto text = [&values](const char* name) -> std::optional<QString> {
        const QString key = QString::fromLatin1(name);
        if (!values.contains(key))
            return std::nullopt;
        return values.value(key);
    };
    auto integer = [&](const char* name, QString& target) {
        if (const std::optional<QString> value = text(name)) {
            if (!IsInteger(*value)) {
                error = QStringLiteral("%1 needs an integer, not '%2'").arg(QString::fromLatin1(name), *value);
                return false;
            }
            target = *value;
        }
        return true;
    };

    options.serial = text("--serial");
    if (options.serial && options.serial->isEmpty()) {
        error = QStringLiteral("--serial needs a serial number");
        return std::nullopt;
    }
    options.prefix = text("--prefix").value_or(QString()).toUpper();
    options.suffix = text("--suffix").value_or(QString()).toUpper();
    if (!integer("--count", options.count) || !integer("--copies", options.copies)
        || !integer("--columns", options.columns))
        return std::nullopt;
    QString size;
    if (text("--row-height")) {
        if (!integer("--row-height", size))
            return std::nullopt;
        options.rowHeight = size;
    }
    if (text("--col-width")) {
        if (!integer("--col-width", size))
            return std::nullopt;
        options.columnWidth = size;
    }
    options.down = values.contains(QStringLiteral("--down"));
    options.exportLabels = values.contains(QStringLiteral("--export"));
    options.dataFile = text("--tmd").value_or(QString());
    options.sheetFile = text("--txm").value_or(QString());
    for (const char* name : {"--tmd", "--txm"}) {
        if (text(name) && text(name)->isEmpty()) {
            error = QStringLiteral("%1 needs a file name").arg(QString::fromLatin1(name));
            return std::nullopt;
        }
    }
    options.home = text("--home");
    if (options.home && options.home->isEmpty()) {
        error = QStringLiteral("--home needs a folder");
        return std::nullopt;
    }
    return options;
}

bool SaveTable(CGridCtrl& table, const QString& file, const char* extension, CliContext& context)
{
    const QString target = WithTableExtension(file, QString::fromLatin1(extension));
    if (SaveTableFile(table, target))
        return true;
    context.err << "vennory: cannot write " << target.toStdString() << '\n';
    return false;
}

} // namespace

int RunSheetCommand(const QStringList& arguments, CliContext& context)
{
    QString error;
    const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, kOptions, error);
    if (!parsed)
        return ReportUsageError(context.err, error);
    if (parsed->help) {
        context.out << kUsage << kPrintOptionsHelp;
        return kExitSuccess;
    }
    if (!parsed->positionals.isEmpty())
        return ReportUsageError(context.err,
                                QStringLiteral("sheet takes no text: %1 (use --serial)").arg(parsed->positionals[0]));
    const std::optional<SheetOptions> options = ReadOptions(*parsed, error);
    if (!options)
        return ReportUsageError(context.err, error);
    const std::optional<PrintDestination> printing = ReadPrintDestination(*parsed, error);
    if (!printing)
        return ReportUsageError(context.err, error);

    const ProgramDirectory home = options->home ? ProgramDirectory(*options->home) : context.home;
    const bool keepsSequence = !options->serial;
    if ((keepsSequence || options->exportLabels) && !home.Exists()) {
        context.err << "vennory: the program folder " << home.path().toStdString() << " does not exist\n";
        return kExitFailure;
    }

    std::unique_ptr<CGridCtrl> dataTable = CreateDesignedTable(DataTableDesign());
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
    InitDataTable(*dataTable);

    SerialRunInputs inputs;
    inputs.serial = keepsSequence ? ReadSerialNumberFile(home.SerialNumberFile()) : QStringToGbk(*options->serial);
    inputs.prefix = QStringToGbk(options->prefix);
    inputs.suffix = QStringToGbk(options->suffix);
    inputs.rowCount = QStringToGbk(options->count);
    inputs.copies = QStringToGbk(options->copies);
    inputs.step = options->down ? -1 : 1;
    if (keepsSequence)
        inputs.serialNumberFile = home.SerialNumberFile();

    CommandLineFeedback feedback;
    const SerialRunResult rows = GenerateSerialRows(*dataTable, inputs, feedback);
    if (!rows.ran) {
        context.err << "vennory: " << feedback.refusal.toStdString();
        if (keepsSequence && inputs.serial.isEmpty())
            context.err << " (" << home.SerialNumberFile().toStdString() << " holds no serial; give --serial)";
        context.err << '\n';
        return kExitFailure;
    }
    bool failed = false;
    if (keepsSequence && !rows.serialNumberFileWritten) {
        context.err << "vennory: cannot write " << home.SerialNumberFile().toStdString() << '\n';
        failed = true;
    }

    LabelCanvas canvas;
    LabelImageList labels;
    if (!GenerateLabels(*dataTable, *sheet, canvas, LabelRenderSettings{}, QStringToGbk(options->columns), labels,
                        feedback)) {
        context.err << "vennory: " << feedback.refusal.toStdString() << '\n';
        return kExitFailure;
    }
    if (options->rowHeight)
        ApplySheetRowHeightText(*sheet, QStringToGbk(*options->rowHeight));
    if (options->columnWidth)
        ApplySheetColumnWidthText(*sheet, QStringToGbk(*options->columnWidth));

    if (!options->dataFile.isEmpty() && !SaveTable(*dataTable, options->dataFile, kDataTableExtension, context))
        failed = true;
    if (!options->sheetFile.isEmpty() && !SaveTable(*sheet, options->sheetFile, kLabelSheetExtension, context))
        failed = true;
    if (options->exportLabels) {
        const LabelExportOutcome exported = ExportLabelImages(labels, home.ExportFolder());
        if (exported.failed > 0 || !exported.folderReady) {
            context.err << "vennory: " << exported.failed << " of " << labels.size() << " labels could not be written into "
                        << home.ExportFolder().toStdString() << '\n';
            failed = true;
        }
    }

    if (printing->IsSet() && PrintToDestination(*sheet, kSheetDocumentName, *printing, context) != kExitSuccess)
        failed = true;

    context.out << "rows " << rows.rowsAdded << ", labels " << labels.size() << ", sheet "
                << sheet->GetRowCount() << " x " << sheet->GetColumnCount() << ", next serial "
                << GbkToQString(rows.nextSerial).toStdString() << '\n';
    return failed ? kExitFailure : kExitSuccess;
}
