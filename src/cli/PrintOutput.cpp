/*
 * Reads the print options into a PrintDestination and runs a print job on it, either into a PDF
 * file or on a CUPS queue. ReadPrintDestination and ReadVerifyPages refuse option combinations
 * that cannot work, and the caller stores the page-check choice in the destination.
 * PrintToDestination or PrintJobToDestination then picks the PDF or queue path. That path makes
 * the printer, swaps in any command-line calibration and runs the job. Each path turns the job's
 * outcome into an exit status, and ReportFailure writes one line for a failure.
 */
#include "PrintOutput.h"

#include "pagecheck/PrintPageCheck.h"
#include "print/NamedPrinters.h"
#include "print/PrintJob.h"
#include "settings/PrinterCalibration.h"
#include "settings/VerifyChoice.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <ostream>
#include <tuple>

namespace {

// Paper larger than this is no paper a printer or a PDF reader takes.
constexpr double kLargestPaperMm = 5000.0;

// One line for a job that did not end printed: the paper's reason for labels left out,
// else what failed with the system's or the printer's reason when one was given.
void ReportFailure(const PrintResult& result, const std::string& failed, CliContext& context)
{
    // These two outcomes carry a reason that already names the trouble, so the line is just
    // "vennory: <reason>" with no failed action in front of it.
    if (result.outcome == PrintOutcome::LabelsLeftOut || result.outcome == PrintOutcome::CheckFailed) {
        context.err << "vennory: " << result.reason.toStdString() << '\n';
        return;
    }
    // Otherwise the failed action leads, such as "vennory: cannot write out.pdf: <reason>". The
    // colon part is dropped when no reason was given.
    context.err << "vennory: " << failed;
    if (!result.reason.isEmpty())
        context.err << ": " << result.reason.toStdString();
    context.err << '\n';
}

// The stored calibration with the command line's values in its place, for this run only.
void ApplyCalibrationOptions(PrinterDevice& printer, const PrintDestination& destination)
{
    // With neither option given, the printer keeps its stored calibration and SetCalibration is
    // never called.
    if (!destination.offset && !destination.scale)
        return;
    // Starting from the stored values means --offset alone keeps the stored scale, and --scale
    // alone keeps the stored offset.
    PrinterCalibration calibration = printer.Calibration();
    if (destination.offset)
        std::tie(calibration.offsetX, calibration.offsetY) = *destination.offset;
    if (destination.scale)
        std::tie(calibration.scaleX, calibration.scaleY) = *destination.scale;
    // Set on this printer object only; nothing in this function writes the calibration back to the
    // stored settings.
    printer.SetCalibration(calibration);
}

int PrintToPdf(const PrintJobOn& job, const PrintDestination& destination, CliContext& context)
{
    const std::string target = destination.pdfFile.toStdString();
    // Checked before the printer is made, so a folder at the target gets its own message rather
    // than a failure from the file writer.
    if (QFileInfo(destination.pdfFile).isDir()) {
        context.err << "vennory: cannot write " << target << ": it is a folder\n";
        return kExitFailure;
    }
    // The printer writes the file through the one file writer: into a temporary file
    // beside the target, renamed over it once the PDF is whole and on disk.
    const std::unique_ptr<PrinterDevice> printer = context.printers.PdfFile(destination.pdfFile, destination.paper,
                                                                            destination.orientation);
    // When no printer could be made, the job never runs and the outcome is a plain failure,
    // reported as "cannot write <target>".
    if (printer)
        ApplyCalibrationOptions(*printer, destination);
    const PrintResult result = printer ? job(*printer) : PrintResult(PrintOutcome::Failed);
    if (result.outcome == PrintOutcome::Printed)
        return kExitSuccess;
    ReportFailure(result, "cannot write " + target, context);
    return kExitFailure;
}

int PrintOnQueue(const PrintJobOn& job, const PrintDestination& destination, CliContext& context)
{
    const std::string queue = destination.printerName.toStdString();
    QueueFollow follow;
    follow.untilPrinted = destination.waitUntilPrinted;
    // Called as CUPS counts pages; std::endl flushes, so each line appears while the run is still
    // waiting, such as "vennory: 1 page printed" and then "vennory: 2 pages printed".
    follow.pagesPrinted = [&context](int pages) {
        context.out << "vennory: " << pages << (pages == 1 ? " page" : " pages") << " printed" << std::endl;
    };
    const std::unique_ptr<PrinterDevice> printer = context.printers.Queue(destination.printerName, destination.paper,
                                                                          destination.orientation, follow);
    // A queue name that gives no printer ends the run before the job draws anything.
    if (!printer) {
        context.err << "vennory: there is no printer " << queue << " (lpstat -p lists them)\n";
        return kExitFailure;
    }
    ApplyCalibrationOptions(*printer, destination);
    const PrintResult result = job(*printer);
    if (result.outcome == PrintOutcome::Printed) {
        // What to look for in lpstat, or to cancel.
        context.out << "vennory: job " << result.receipt.toStdString()
                    << (destination.waitUntilPrinted ? " printed" : " accepted") << '\n';
        return kExitSuccess;
    }
    ReportFailure(result, "cannot print on " + queue, context);
    return kExitFailure;
}

} // namespace

std::optional<QPageSize> ReadPaperSize(const QString& text)
{
    static const std::pair<const char*, QPageSize::PageSizeId> kNamed[] = {
        {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
    // Named sizes match in any case, so "letter" and "LETTER" both give Letter; any other text,
    // such as "A3", falls through to the custom form.
    for (const auto& [name, id] : kNamed)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    // Width x height in millimetres with optional decimals, the x in either case but "mm" in lower
    // case only: "100x150mm" matches, while "100 x 150mm" and "100x150MM" do not.
    static const QRegularExpression custom(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)[xX]([0-9]+(?:\\.[0-9]+)?)mm$"));
    const QRegularExpressionMatch match = custom.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double width = match.captured(1).toDouble();
    const double height = match.captured(2).toDouble();
    // Each side must lie from 1 to kLargestPaperMm: "0.5x10mm" and "6000x10mm" both give nothing.
    if (width < 1.0 || height < 1.0 || width > kLargestPaperMm || height > kLargestPaperMm)
        return std::nullopt;
    // ExactMatch keeps the size as given instead of snapping it to a nearby standard size.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

std::optional<PrintDestination> ReadPrintDestination(const ParsedOptions& arguments, QString& error)
{
    PrintDestination destination;
    destination.pdfFile = arguments.Value(kPdfOption).value_or(QString());
    destination.printerName = arguments.Value(kPrinterOption).value_or(QString());
    // Checked first, so giving both destinations is reported even when other options are also
    // wrong.
    if (!destination.pdfFile.isEmpty() && !destination.printerName.isEmpty()) {
        error = QStringLiteral("give either --pdf or --printer, not both");
        return std::nullopt;
    }
    const std::optional<QString> paperText = arguments.Value(kPaperOption);
    // A paper text that does not parse is reported before the missing-destination check, so
    // "--paper A3" alone complains about the paper.
    if (paperText) {
        const std::optional<QPageSize> paper = ReadPaperSize(*paperText);
        if (!paper) {
            error = QStringLiteral("--paper takes A4, A5, Letter, Legal or WxHmm, not '%1'").arg(*paperText);
            return std::nullopt;
        }
        destination.paper = *paper;
    }
    const bool landscape = arguments.Value(kLandscapeOption);
    if (landscape)
        destination.orientation = QPageLayout::Landscape;
    if (!destination.IsSet() && (paperText || landscape)) {
        error = QStringLiteral("--paper and --landscape need --pdf or --printer");
        return std::nullopt;
    }
    const std::optional<QString> offsetText = arguments.Value(kOffsetOption);
    if (offsetText) {
        // The parser writes its own message into error, and the option name is put in front of it.
        destination.offset = ParseOffsetPair(*offsetText, error);
        if (!destination.offset) {
            error = QStringLiteral("--offset: ") + error;
            return std::nullopt;
        }
    }
    const std::optional<QString> scaleText = arguments.Value(kScaleOption);
    if (scaleText) {
        destination.scale = ParseScalePair(*scaleText, error);
        if (!destination.scale) {
            error = QStringLiteral("--scale: ") + error;
            return std::nullopt;
        }
    }
    if (!destination.IsSet() && (offsetText || scaleText)) {
        error = QStringLiteral("--offset and --scale need --pdf or --printer");
        return std::nullopt;
    }
    // Only a queue can be followed, so --wait with --pdf is refused as well as --wait alone.
    destination.waitUntilPrinted = arguments.Value(kWaitOption);
    if (destination.waitUntilPrinted && destination.printerName.isEmpty()) {
        error = QStringLiteral("--wait needs --printer");
        return std::nullopt;
    }
    return destination;
}

std::optional<bool> ReadVerifyPages(const ParsedOptions& arguments, const PrintDestination& destination, QString& error)
{
    const bool asked = arguments.Value(kVerifyPagesOption);
    if (asked && !destination.IsSet()) {
        error = QStringLiteral("--verify-pages needs --pdf or --printer");
        return std::nullopt;
    }
    // Without the switch, the stored choice decides, and it is returned even when no destination
    // is set; only the explicit switch is refused there.
    return asked || VerifyChoiceStore().Load().pages;
}

int PrintToDestination(CGridCtrl& table, const QString& documentName, const PrintDestination& destination,
                       CliContext& context)
{
    return PrintJobToDestination(
        [&table, &documentName, &destination](PrinterDevice& printer) {
            if (!destination.verifyPages)
                return PrintTableOn(table, documentName, printer);
            // A fresh check for each job at the printer's resolution; it lives through the whole
            // PrintTableOn call that gets its address.
            PrintPageCheck check(PrintPageCheck::DpiFor(printer));
            return PrintTableOn(table, documentName, printer, &check);
        },
        destination, context);
}

int PrintJobToDestination(const PrintJobOn& job, const PrintDestination& destination, CliContext& context)
{
    // A non-empty pdfFile wins; otherwise the queue path is taken with printerName, so callers
    // check IsSet first.
    if (!destination.pdfFile.isEmpty())
        return PrintToPdf(job, destination, context);
    return PrintOnQueue(job, destination, context);
}
