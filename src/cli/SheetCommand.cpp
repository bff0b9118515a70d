/*
 * Runs the "sheet" command: it turns the parsed options into rows, label pictures and a layout
 * table through a LabelSession, then writes whatever outputs were asked for. Usage errors are all
 * checked before anything is read or written. The rows then come either from a code list or from a
 * serial run, which may continue code.txt under its lock. Saving, exporting and printing each
 * record a failure in a shared flag instead of stopping, so the later outputs are still written.
 * After a summary line, the label check runs only when every output succeeded and decides between
 * exit 0 and kExitUnverified.
 */
#include "CliCommands.h"
#include "LabelOptionRows.h"
#include "PrintOutput.h"
#include "SheetExport.h"
#include "SheetList.h"
#include "SheetRequest.h"
#include "SheetStock.h"

#include "batch/LabelRun.h"
#include "batch/LabelSession.h"
#include "batch/TableFileNames.h"
#include "home/SerialNumberLock.h"
#include "pagecheck/PrintPageCheck.h"
#include "print/StockPrintJob.h"
#include "settings/VerifyChoice.h"
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"
#include "text/GbkText.h"

#include <QFileInfo>
#include <chrono>
#include <ostream>

namespace {

constexpr SwitchOption kNoVerifyOption{"--no-verify"};
constexpr std::array<OptionRow, 1> kHomeRow = {{{&kHomeOption, "the program folder holding code.txt and barcode/"}}};
constexpr std::array<OptionRow, 1> kVerifyRow = {
    {{&kNoVerifyOption, "skip the label check: each label picture read back and compared with\n"
                        "its text, the labels that differ listed on stderr (exit 3); on unless\n"
                        "the settings window switched it off"}}};
// The help lists the rows in this order: request, list, keep-width, label options, export, home,
// print destination, page check, stock, and finally --no-verify; each JoinOptionRows appends one
// table to the ones joined so far.
constexpr auto kSheetOptions = JoinOptionRows(
    JoinOptionRows(
        JoinOptionRows(
            JoinOptionRows(JoinOptionRows(JoinOptionRows(JoinOptionRows(JoinOptionRows(JoinOptionRows(kSheetRequestRows,
                                                                                                      kSheetListRows),
                                                                                       kKeepWidthRows),
                                                                        kLabelOptionRows),
                                                         kSheetExportRows),
                                          kHomeRow),
                           kPrintOptionRows),
            kVerifyPagesRows),
        kSheetStockRows),
    kVerifyRow);

// The print queue's name for a sheet made here.
const QString kSheetDocumentName = QStringLiteral("vennory sheet");

// Rows and labels need no screen; a refusal is remembered for the error message.
class CommandLineFeedback : public BatchFeedback {
public:
    void Refuse(const QString& message, std::optional<BatchField> field) override
    {
        // Each refusal overwrites the previous one, so the message printed is the latest.
        // refusedField lets the caller add a hint when the serial field was the one refused.
        refusal = message;
        refusedField = field;
    }
    QString refusal;
    std::optional<BatchField> refusedField;
};

// A folder at a table file's name would otherwise become FOLDER.TXM beside it, and a
// folder at the name with its extension could never be replaced. Refused before the serial
// run, which would take serials for a table that is never saved.
bool RefuseFolder(const QString& file, const char* extension, CliContext& context)
{
    // No file was asked for, so there is nothing to save and nothing to refuse.
    if (file.isEmpty())
        return false;
    // For "out", both "out" and its name with the table extension are checked; the first folder
    // found is reported and ends the check.
    for (const QString& name : {file, WithTableExtension(file, QString::fromLatin1(extension))}) {
        if (QFileInfo(name).isDir()) {
            context.err << "vennory: cannot write " << name.toStdString() << ": it is a folder\n";
            return true;
        }
    }
    return false;
}

// The serial run's lock, in words; true when the run was refused for it.
bool ReportSerialLock(const SerialRunResult& rows, const ProgramDirectory& home, CliContext& context)
{
    // An empty serialLock leaves nothing to report.
    if (!rows.serialLock)
        return false;
    const std::string lockFile = SerialNumberLock::LockFileFor(home.SerialNumberFile()).toStdString();
    switch (*rows.serialLock) {
    case SerialNumberLock::State::TimedOut:
        // The wait is reported in whole seconds of kSerialNumberLockWait.
        context.err << "vennory: another run kept " << lockFile << " locked for "
                    << std::chrono::duration_cast<std::chrono::seconds>(kSerialNumberLockWait).count()
                    << " s; nothing was changed, try again\n";
        return true;
    case SerialNumberLock::State::Refused:
        context.err << "vennory: cannot lock " << lockFile << ": " << rows.serialLockReason.toStdString()
                    << "; nothing was changed\n";
        return true;
    // Only a warning: false is returned so the run goes on without a lock.
    case SerialNumberLock::State::NoLocks:
        context.err << "vennory: warning: cannot lock " << lockFile << ": " << rows.serialLockReason.toStdString()
                    << " (the file system keeps no locks); runs at once may take the same serials\n";
        return false;
    case SerialNumberLock::State::Held:
    // Neither state stops the run here.
    case SerialNumberLock::State::Unwritable: return false;
    }
    return false;
}

bool SaveTable(CGridCtrl& table, const QString& file, const char* extension, CliContext& context)
{
    // The message names the full path with the extension added, not the name given on the command
    // line.
    const QString target = WithTableExtension(file, QString::fromLatin1(extension));
    QString error;
    if (SaveTableFile(table, target, &error))
        return true;
    context.err << "vennory: cannot write " << target.toStdString() << ": " << error.toStdString() << '\n';
    return false;
}

// The run's labels onto the stock, each drawn anew at the printer's resolution; labels too
// narrow for one dot a module are printed squeezed, and said so.
int PrintSheetOnStock(const LabelSession& session, const SheetStock& stock, const PrintDestination& destination,
                      CliContext& context, int& squeezed)
{
    // Built once from the session's texts and options and the stock's product, start and outlines,
    // before the printer is known.
    StockPrintRequest request;
    request.texts = session.labelTexts();
    request.product = stock.product;
    request.start = stock.choice.start;
    request.outlines = stock.choice.outlines;
    request.options = session.labelOptions();
    // Reset before the job runs, so when no printer could be made the count stays 0 and no warning
    // is printed.
    squeezed = 0;
    const int status = PrintJobToDestination(
        [&](PrinterDevice& printer) {
            // Made only when pages are checked, at this printer's resolution; it lives until
            // PrintOnStock returns.
            std::optional<PrintPageCheck> check;
            if (destination.verifyPages)
                check.emplace(PrintPageCheck::DpiFor(printer));
            const StockPrintResult printed = PrintOnStock(request, printer, kSheetDocumentName,
                                                          check ? &*check : nullptr);
            // Written from inside the job, so the caller sees the count once PrintJobToDestination
            // returns.
            squeezed = printed.squeezedLabels;
            return printed.result;
        },
        destination, context);
    // The warning follows the print's own report, such as "2 labels are too narrow…". A non-zero
    // count also turns a clean label check into kExitUnverified at the end of RunSheet.
    if (squeezed > 0)
        context.err << "vennory: warning: " << squeezed << (squeezed == 1 ? " label is" : " labels are")
                    << " too narrow for one printer dot a module; printed squeezed, they may not scan\n";
    return status;
}

int RunSheet(const ParsedOptions& arguments, CliContext& context)
{
    QString error;
    // Every usage error is found here, before anything is read or written: first the destination,
    // then the page check, stock, export, label options, and finally --from against the sequence
    // options.
    std::optional<PrintDestination> printing = ReadPrintDestination(arguments, error);
    if (!printing)
        return ReportUsageError(context.err, error);
    const std::optional<bool> verifyPages = ReadVerifyPages(arguments, *printing, error);
    if (!verifyPages)
        return ReportUsageError(context.err, error);
    // The resolved page-check choice travels in the destination so that both print paths see it.
    printing->verifyPages = *verifyPages;
    bool storedStock = false;
    const std::optional<SheetStock> stock = ReadSheetStock(arguments, *printing, error, storedStock);
    if (!stock) {
        // When ReadSheetStock sets storedStock, its error is printed as a plain failure with
        // kExitFailure rather than as a usage error.
        if (!storedStock)
            return ReportUsageError(context.err, error);
        context.err << "vennory: " << error.toStdString() << '\n';
        return kExitFailure;
    }
    // The request has no failure case of its own; its export flag decides what ReadSheetExport
    // accepts.
    const SheetRequest request = ReadSheetRequest(arguments);
    const std::optional<ExportChoice> exportChoice = ReadSheetExport(arguments, request.exportLabels, error);
    if (!exportChoice)
        return ReportUsageError(context.err, error);
    const std::optional<LabelOptions> labelOptions = ReadLabelOptions(arguments, error);
    if (!labelOptions)
        return ReportUsageError(context.err, error);
    const std::optional<QString> listFile = arguments.Value(kFromOption);
    // --from is refused together with any one of these options, even --count or --prefix given
    // alone.
    if (listFile
        && (request.serial || arguments.Value(kCountOption) || request.down || arguments.Value(kPrefixOption)
            || arguments.Value(kSuffixOption)))
        return ReportUsageError(
            context.err, QStringLiteral("--from takes the place of --serial, --count, --down, --prefix and --suffix"));

    const ProgramDirectory& home = context.home;
    // With neither --serial nor --from, the rows continue the sequence kept in the program
    // folder's serial file.
    const bool keepsSequence = !request.serial && !listFile;
    // The program folder is needed to read that file and to export into it; a run with --serial
    // and no export works without it.
    if ((keepsSequence || request.exportLabels) && !home.Exists()) {
        context.err << "vennory: the program folder " << home.path().toStdString() << " does not exist\n";
        return kExitFailure;
    }
    // Both names are checked before any serial is taken, so a refused run leaves the serial file
    // untouched.
    if (RefuseFolder(request.dataFile, kDataTableExtension, context)
        || RefuseFolder(request.sheetFile, kLabelSheetExtension, context))
        return kExitFailure;

    // The window's steps, through the same verbs its buttons call: 生成流水号 (or 打开 of a
    // list), 生成条形码, the two size editors, then saving and exporting.
    LabelSession session;
    session.InitDataTable();
    session.SetLabelOptions(*labelOptions);

    CommandLineFeedback feedback;
    // failed collects failures that still let the later outputs be written, while each early
    // return ends the run at once.
    bool failed = false;
    int64_t rowsAdded = 0;
    std::optional<GbkText> nextSerial;

    if (listFile) {
        const std::optional<CodeList> list = ReadSheetList(*listFile, context);
        if (!list)
            return kExitFailure;
        // copies goes to the session as GBK text, like every other text the session takes.
        const ListRunResult rows = session.FillListRows(*list, QStringToGbk(request.copies), feedback);
        // A refused list reports the feedback's latest message, and nothing has been written yet.
        if (!rows.ran) {
            context.err << "vennory: " << feedback.refusal.toStdString() << '\n';
            return kExitFailure;
        }
        rowsAdded = rows.rowsAdded;
    } else {
        // Without --serial the run reads code.txt itself, under the lock that keeps another
        // run from reading the same serial meanwhile.
        SerialRunInputs inputs;
        // When the run continues the sequence, the serial is left empty and serialNumberFile is
        // set below instead.
        inputs.serial = keepsSequence ? GbkText() : QStringToGbk(*request.serial);
        inputs.continueKeptSequence = keepsSequence;
        inputs.prefix = QStringToGbk(request.prefix);
        inputs.suffix = QStringToGbk(request.suffix);
        inputs.rowCount = QStringToGbk(request.count);
        inputs.copies = QStringToGbk(request.copies);
        // --down counts backwards with step -1; otherwise the step is 1.
        inputs.step = request.down ? -1 : 1;
        if (keepsSequence)
            inputs.serialNumberFile = home.SerialNumberFile();

        const SerialRunResult rows = session.GenerateSerialRows(inputs, feedback);
        // A timed-out or refused lock ends the run here, while a file system without locks only
        // warns and goes on.
        if (ReportSerialLock(rows, home, context))
            return kExitFailure;
        if (!rows.ran) {
            context.err << "vennory: " << feedback.refusal.toStdString();
            // The hint about code.txt and --serial is added only when the serial field was refused
            // while continuing the sequence.
            if (keepsSequence && feedback.refusedField == BatchField::Serial)
                context.err << " (" << home.SerialNumberFile().toStdString() << " holds no serial; give --serial)";
            context.err << '\n';
            return kExitFailure;
        }
        // The rows already exist, so a failed write of the next serial does not stop the sheet; it
        // only makes the exit status a failure.
        if (keepsSequence && !rows.serialNumberFileWritten) {
            context.err << "vennory: cannot write " << home.SerialNumberFile().toStdString();
            if (!rows.serialNumberFileError.isEmpty())
                context.err << ": " << rows.serialNumberFileError.toStdString();
            context.err << '\n';
            failed = true;
        }
        rowsAdded = rows.rowsAdded;
        nextSerial = rows.nextSerial;
    }

    // A 96-dpi screen with the designed preview frame, as the window draws on one.
    if (!session.GenerateLabels(PreviewFrame{}, QStringToGbk(request.columns), feedback)) {
        // A refusal here ends the run before any table is saved.
        context.err << "vennory: " << feedback.refusal.toStdString() << '\n';
        return kExitFailure;
    }
    // The optional size texts go through the same editors as the window's size fields, after the
    // labels exist.
    if (request.rowHeight)
        session.ApplySheetRowHeightText(QStringToGbk(*request.rowHeight));
    if (request.columnWidth)
        session.ApplySheetColumnWidthText(QStringToGbk(*request.columnWidth));

    CGridCtrl& sheet = session.layoutTable();
    // Each save failure is reported and remembered, and the next output is still attempted.
    if (!request.dataFile.isEmpty() && !SaveTable(session.dataTable(), request.dataFile, kDataTableExtension, context))
        failed = true;
    if (!request.sheetFile.isEmpty() && !SaveTable(sheet, request.sheetFile, kLabelSheetExtension, context))
        failed = true;
    // A reference to the session's list, read again for the counts in the export message and the
    // summary.
    const LabelImageList& labels = session.labelImages();
    if (request.exportLabels) {
        const LabelExportOutcome exported = session.ExportLabels(home.ExportFolder(), *exportChoice);
        // Failed files or a folder that was not ready give a count, such as "2 of 40 labels could
        // not be written into"; otherwise every file was written but not all of them reached the
        // disk.
        if (!exported.AllWritten()) {
            context.err << "vennory: ";
            if (exported.failed > 0 || !exported.folderReady)
                context.err << exported.failed << " of " << labels.size() << " labels could not be written into ";
            else
                context.err << "the labels did not all reach the disk in ";
            context.err << home.ExportFolder().toStdString() << ": " << exported.error.toStdString() << '\n';
            failed = true;
        }
    }

    int squeezed = 0;
    // Only one of the two print paths runs: the labels onto stock, or the layout table when the
    // stock choice prints the table.
    if (printing->IsSet() && !stock->PrintsTable()
        && PrintSheetOnStock(session, *stock, *printing, context, squeezed) != kExitSuccess)
        failed = true;
    if (printing->IsSet() && stock->PrintsTable()
        && PrintToDestination(sheet, kSheetDocumentName, *printing, context) != kExitSuccess)
        failed = true;

    // The summary is printed even when an output failed, such as "rows 10, labels 10, sheet 5 x
    // 2".
    context.out << "rows " << rowsAdded << ", labels " << labels.size() << ", sheet " << sheet.GetRowCount() << " x "
                << sheet.GetColumnCount();
    // A list's codes are no sequence of the program's: there is no next serial to tell.
    if (nextSerial)
        context.out << ", next serial " << GbkToQString(*nextSerial).toStdString();
    context.out << '\n';
    // A failure ends the run with kExitFailure before the label check, which runs only once every
    // output is written.
    if (failed)
        return kExitFailure;
    // After every output is written: the operator gets the sheet either way, and learns
    // which labels would scan as something other than their caption.
    if (arguments.Value(kNoVerifyOption) || !VerifyChoiceStore().Load().labels)
        return kExitSuccess;
    // Each finding becomes one line on stderr, and any finding makes the exit status
    // kExitUnverified.
    const std::vector<LabelFinding> findings = session.CheckLabelRun();
    for (const LabelFinding& finding : findings)
        context.err << LabelFindingLine(finding).toStdString() << '\n';
    // Bars squeezed below a printer dot a module may not scan on paper, though the label
    // pictures do: a finding of the print, said above with the print.
    return findings.empty() && squeezed == 0 ? kExitSuccess : kExitUnverified;
}

} // namespace

// Ties the sheet options and RunSheet together under the name "sheet". The description restates
// rules that RunSheet and its option readers enforce, such as exit 3 for labels that fail the
// check.
const CliCommand kSheetCommand{
    .name = "sheet",
    .synopsis = "[OPTIONS]",
    .usage = nullptr,
    .summary = "make serial rows and their label sheet, as the window does;\n"
               "--pdf FILE or --printer NAME prints it (vennory sheet --help)",
    .description = "Generates serial rows and their label sheet as the window's two buttons do, then saves\n"
                   "and exports what is asked for.\n"
                   "\n"
                   "With --from the rows are the codes of a list instead: one code a line, optionally a\n"
                   "second column with its copies (0 to 9999), separated by a comma, a semicolon or a tab;\n"
                   "fields may be quoted as in CSV; blank lines are skipped; a first line whose second\n"
                   "column is not a number is a header. The file is UTF-8 (with or without a byte order\n"
                   "mark) when it is valid UTF-8, else GBK. A bad line loads nothing (exit 1, its number\n"
                   "on stderr); code.txt is neither read nor written.\n"
                   "\n"
                   "Without --serial the rows continue the sequence kept in code.txt. From reading code.txt\n"
                   "to writing the next serial a run holds an exclusive lock on code.txt.lock beside it, so\n"
                   "that runs at once on one program folder (command lines and windows) take disjoint\n"
                   "serials. A run that waits 10 s for another gives up (exit 1) and changes nothing. On a\n"
                   "file system that keeps no locks (NFS without a lock daemon; NFS v4 keeps them) the run\n"
                   "warns and goes on without one: two runs at once there may take the same serials.\n"
                   "\n"
                   "With --pdf or --printer the labels are printed onto label stock when --stock names a\n"
                   "product (or the window's settings window chose one and --stock is not given): label k of\n"
                   "the run goes onto die-cut label N - 1 + k counting across the sheets (N is --start),\n"
                   "each drawn at the printer's resolution with its bars on whole printer dots, and\n"
                   "nothing else is printed. The paper is the product's unless --paper is given.\n"
                   "--stock one-per-page prints one label a page on --paper (a label printer's roll,\n"
                   "such as --paper 50x30mm); --stock table prints the table. The files of --tmd and\n"
                   "--txm are the same either way.\n"
                   "\n"
                   "The label options stored by the window's page 条码 apply to the labels and the serials;\n"
                   "--check-char, --show-check-char, --full-ascii, --ratio, --quiet-zone and --keep-width\n"
                   "replace them for this run.\n"
                   "\n"
                   "After the run every distinct label picture is read back (on every core) and compared\n"
                   "with its text; a label whose bars say something else (lower case, a character outside\n"
                   "Code 39's 43, \"*\", an empty text) is listed on stderr, one line each, and the command\n"
                   "exits 3 once every output asked for is written. Labels printed squeezed onto label\n"
                   "stock count as well. --no-verify, or the window's settings, skip the check.\n",
    .options = kSheetOptions,
    .texts = {0, "sheet takes no text: %1 (use --serial)"},
    .run = RunSheet,
};
