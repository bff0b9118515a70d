#pragma once
#include "CliContext.h"
#include "OptionParser.h"

#include "print/PrintOutcome.h"

#include <QPageLayout>
#include <QPageSize>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class CGridCtrl;
class PrinterDevice;

// Where the sheet and print commands put their pages: a PDF file whose printable area is
// the whole paper, or a CUPS queue with its own printable area.
struct PrintDestination {
    QString pdfFile; // one of these two is set
    QString printerName;
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool waitUntilPrinted = false; // --wait: follow a queue's job to its last page
    // --offset and --scale: the printer's stored calibration replaced for this run, in
    // 0.1 mm and per mille.
    std::optional<std::pair<int, int>> offset;
    std::optional<std::pair<int, int>> scale;
    // --verify-pages, or the settings' page check: every page decoded before it is sent.
    bool verifyPages = false;
    bool IsSet() const { return !pdfFile.isEmpty() || !printerName.isEmpty(); }
};

inline constexpr TextOption kPdfOption{"--pdf", "FILE", "--pdf needs a value"};
inline constexpr TextOption kPrinterOption{"--printer", "NAME", "--printer needs a value"};
inline constexpr TextOption kPaperOption{"--paper", "SIZE", "--paper needs a value"};
inline constexpr SwitchOption kLandscapeOption{"--landscape"};
inline constexpr SwitchOption kWaitOption{"--wait"};
inline constexpr TextOption kOffsetOption{"--offset", "X,Y", "--offset needs a value"};
inline constexpr TextOption kScaleOption{"--scale", "SX,SY", "--scale needs a value"};

// The rows the destination is read from, for the tables of the commands that print.
inline constexpr std::array<OptionRow, 7> kPrintOptionRows = {{
    {&kPdfOption, "print to a PDF file (the printable area is the whole paper)"},
    {&kPrinterOption, "print on a CUPS queue (lpstat -p lists them)"},
    {&kPaperOption, "A4, A5, Letter, Legal or WxHmm such as 100x150mm (default A4)"},
    {&kLandscapeOption, "turn the paper sideways"},
    {&kWaitOption, "with --printer: wait until every page is printed, telling each page as\n"
                   "CUPS counts it (without it, until CUPS has taken the job)"},
    {&kOffsetOption, "move every page by X,Y millimetres, right and down positive (such as\n"
                     "1.5,-0.8; -50.0 to 50.0), in place of the printer's stored offset"},
    {&kScaleOption, "stretch every page to SX,SY per cent from the paper's top-left edge\n"
                    "(such as 100.4,99.8; 90.0 to 110.0), in place of the stored scale"},
}};

// The page check before printing, for the commands that print labels.
inline constexpr SwitchOption kVerifyPagesOption{"--verify-pages"};
inline constexpr std::array<OptionRow, 1> kVerifyPagesRows = {{
    {&kVerifyPagesOption, "decode every page before it is sent; a page whose labels do not scan\n"
                          "as their texts stops the job, nothing is sent (exit 1). The settings'\n"
                          "page check (设置, 校验) does the same for every run"},
}};

// Whether this run checks its pages: --verify-pages, else the operator's stored choice.
// A usage error (nullopt and the message) when it is asked for without a destination.
std::optional<bool> ReadVerifyPages(const ParsedOptions& arguments, const PrintDestination& destination,
                                    QString& error);

// "A4", "A5", "Letter", "Legal" (any case) or "WxHmm"; nothing for anything else.
std::optional<QPageSize> ReadPaperSize(const QString& text);

// nullopt and a message for a usage error the table cannot see: both --pdf and --printer,
// a paper size, an offset or a scale not understood, or paper options without a
// destination.
std::optional<PrintDestination> ReadPrintDestination(const ParsedOptions& arguments, QString& error);

// Prints the table, answering the exit status; a failure gets one line on err with its
// reason (the system's for a write, what the paper leaves out for labels that do not
// fit). A PDF is written beside its target and renamed into place, so a failed job leaves
// the old file as it was and nothing half-written under the target's name.
int PrintToDestination(CGridCtrl& table, const QString& documentName, const PrintDestination& destination,
                       CliContext& context);

// The same for any job that prints on a printer: the destination's printer is made, its
// calibration replaced by the destination's offset and scale where given, and the job's
// outcome reported as above.
using PrintJobOn = std::function<PrintResult(PrinterDevice& printer)>;
int PrintJobToDestination(const PrintJobOn& job, const PrintDestination& destination, CliContext& context);
