/*
 * Implements the calibrate command, which prints a calibration page to a printer or PDF, stores a
 * printer's offset and scale correction, or lists every stored correction. RunCalibrate reads the
 * shared print-destination options first, then picks one of the three modes and rejects options
 * that belong to another, so usage errors are reported before anything is stored or printed.
 * StoreCalibration merges the given pair or pairs into what is already stored for the printer, and
 * ListCalibrations reads the whole store.
 */
#include "CliCommands.h"
#include "PrintOutput.h"

#include "print/CalibrationPage.h"
#include "print/NamedPrinters.h"
#include "settings/CalibrationStore.h"

#include <ostream>

namespace {

constexpr TextOption kSetOffset{"--set-offset", "X,Y", "--set-offset needs a value"};
constexpr TextOption kSetScale{"--set-scale", "SX,SY", "--set-scale needs a value"};
constexpr SwitchOption kList{"--list"};

constexpr std::array<OptionRow, 3> kCalibrateRows = {{
    {&kSetOffset, "with --printer NAME: store the offset of NAME, X,Y in millimetres,\n"
                  "right and down positive (such as 1.5,-0.8; -50.0 to 50.0)"},
    {&kSetScale, "with --printer NAME: store the scale of NAME, SX,SY in per cent\n"
                 "(such as 100.4,99.8; 90.0 to 110.0)"},
    {&kList, "print every stored calibration, one printer a line"},
}};
// The command's own rows come first and the shared print rows follow, so one table both parses the
// command and makes its help.
constexpr auto kCalibrateOptions = JoinOptionRows(kCalibrateRows, kPrintOptionRows);

// Used both by the list and to echo a stored calibration, so the two show the same form.
std::string Describe(const PrinterCalibration& calibration)
{
    return QStringLiteral("offset %1 mm, scale %2 %")
        .arg(FormatOffsetPair(calibration), FormatScalePair(calibration))
        .toStdString();
}

int ListCalibrations(CliContext& context)
{
    // One tab-separated line per stored printer; an empty store prints nothing and still succeeds.
    for (const auto& [printer, calibration] : CalibrationStore().All())
        context.out << printer.toStdString() << '\t' << Describe(calibration) << '\n';
    return kExitSuccess;
}

int StoreCalibration(const ParsedOptions& arguments, const PrintDestination& destination, CliContext& context)
{
    // Reached only without --pdf, --offset or --scale, so an empty name here means no --printer
    // was given.
    if (destination.printerName.isEmpty())
        return ReportUsageError(context.err, QStringLiteral("--set-offset and --set-scale need --printer NAME "
                                                            "(PDF for PDF files)"));
    QString error;
    std::optional<std::pair<int, int>> offset, scale;
    // Each pair is parsed only when its option was given; the first parse error ends the command
    // with a usage error that names the option.
    if (const std::optional<QString> text = arguments.Value(kSetOffset)) {
        offset = ParseOffsetPair(*text, error);
        if (!offset)
            return ReportUsageError(context.err, QStringLiteral("--set-offset: ") + error);
    }
    if (const std::optional<QString> text = arguments.Value(kSetScale)) {
        scale = ParseScalePair(*text, error);
        if (!scale)
            return ReportUsageError(context.err, QStringLiteral("--set-scale: ") + error);
    }
    // The special PDF name skips the queue lookup; any other name must resolve to a print queue
    // with the requested paper and orientation, and failing that is a plain failure rather than a
    // usage error.
    const QString& printer = destination.printerName;
    // A name mistyped would keep a calibration that no printer ever uses.
    if (printer != CalibrationStore::PdfPrinterName()
        && !context.printers.Queue(printer, destination.paper, destination.orientation)) {
        context.err << "vennory: there is no printer " << printer.toStdString()
                    << " (lpstat -p lists them; PDF stands for PDF files)\n";
        return kExitFailure;
    }
    CalibrationStore store;
    // Starting from the stored calibration keeps the half not given: --set-scale alone leaves the
    // offset as it was.
    PrinterCalibration calibration = store.For(printer);
    if (offset)
        std::tie(calibration.offsetX, calibration.offsetY) = *offset;
    if (scale)
        std::tie(calibration.scaleX, calibration.scaleY) = *scale;
    // A failed store reports the store's own error and exits with kExitFailure; on success the
    // merged calibration is echoed.
    if (!store.Store(printer, calibration)) {
        context.err << "vennory: cannot store the calibration of " << printer.toStdString() << ": "
                    << store.errorString().toStdString() << '\n';
        return kExitFailure;
    }
    context.out << "vennory: " << printer.toStdString() << ": " << Describe(calibration) << '\n';
    return kExitSuccess;
}

int RunCalibrate(const ParsedOptions& arguments, CliContext& context)
{
    QString error;
    // The destination is read even for --list and for storing, so its options can be checked
    // against each mode.
    const std::optional<PrintDestination> destination = ReadPrintDestination(arguments, error);
    if (!destination)
        return ReportUsageError(context.err, error);
    const bool storing = arguments.Has(kSetOffset) || arguments.Has(kSetScale);
    // --list must stand alone: any storing option or any destination option makes it a usage
    // error.
    if (arguments.Value(kList)) {
        if (storing || destination->IsSet())
            return ReportUsageError(context.err, QStringLiteral("--list takes no other option"));
        return ListCalibrations(context);
    }
    if (storing) {
        // A stored correction belongs to a named printer, so PDF output and the destination's own
        // --offset and --scale are refused here.
        if (!destination->pdfFile.isEmpty() || destination->offset || destination->scale)
            return ReportUsageError(context.err, QStringLiteral("--set-offset and --set-scale take --printer NAME "
                                                                "and no --pdf, --offset or --scale"));
        return StoreCalibration(arguments, *destination, context);
    }
    // With no mode chosen, a destination is required; the page is then drawn by
    // PrintCalibrationPage through PrintJobToDestination.
    if (!destination->IsSet())
        return ReportUsageError(context.err, QStringLiteral("calibrate needs --pdf OUT, --printer NAME, --set-offset, "
                                                            "--set-scale or --list"));
    return PrintJobToDestination([](PrinterDevice& printer) { return PrintCalibrationPage(printer); }, *destination,
                                 context);
}

} // namespace

// The zero-text rule and the option table are checked during parsing, before RunCalibrate is ever
// called.
const CliCommand kCalibrateCommand{
    .name = "calibrate",
    .synopsis = "[--pdf OUT | --printer NAME] [OPTIONS] | --list",
    .usage = "(--pdf OUT | --printer NAME) [--paper SIZE] [--landscape] [OPTIONS]\n"
             "   or: vennory calibrate --printer NAME [--set-offset X,Y] [--set-scale SX,SY]\n"
             "   or: vennory calibrate --list",
    .summary = "print a printer's calibration page, store its offset and scale\n"
               "(--printer NAME --set-offset X,Y --set-scale SX,SY; NAME PDF\n"
               "stands for PDF files), or list what is stored",
    .description = "A printer's calibration moves every page it prints by an offset and stretches it by a\n"
                   "scale, from the paper's top-left edge; it is kept per printer in\n"
                   "$XDG_CONFIG_HOME/vennory/vennory.conf. The calibration page shows crosshairs 20 mm in\n"
                   "from each corner and one at the centre, with millimetre rulers along the top and left\n"
                   "edges, drawn with the printer's calibration applied: measure them, store the\n"
                   "correction with --set-offset and --set-scale, and print the page again.\n",
    .options = kCalibrateOptions,
    .texts = {0, "calibrate takes no text: %1"},
    .run = RunCalibrate,
};
