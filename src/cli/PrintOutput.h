#pragma once
#include "CommandLine.h"

#include <QPageLayout>
#include <QPageSize>
#include <array>
#include <optional>

class CGridCtrl;

// Where the sheet and print commands put their pages: a PDF file whose printable area is
// the whole paper, or a CUPS queue with its own printable area.
struct PrintDestination {
    QString pdfFile;     // one of these two is set
    QString printerName;
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool IsSet() const { return !pdfFile.isEmpty() || !printerName.isEmpty(); }
};

// The options the destination is read from, for a command's option table.
inline const std::array<CommandOption, 4> kPrintOptions = {{
    {{QStringLiteral("--pdf")}},
    {{QStringLiteral("--printer")}},
    {{QStringLiteral("--paper")}},
    {{QStringLiteral("--landscape")}, false},
}};

inline constexpr const char kPrintOptionsHelp[] =
    "  --pdf FILE       print to a PDF file (the printable area is the whole paper)\n"
    "  --printer NAME   print on a CUPS queue (lpstat -p lists them)\n"
    "  --paper SIZE     A4, A5, Letter, Legal or WxHmm such as 100x150mm (default A4)\n"
    "  --landscape      turn the paper sideways\n";

// "A4", "A5", "Letter", "Legal" (any case) or "WxHmm"; nothing for anything else.
std::optional<QPageSize> ReadPaperSize(const QString& text);

// nullopt and a message for a usage error: both --pdf and --printer, an empty value, a
// paper size not understood, or paper options without a destination.
std::optional<PrintDestination> ReadPrintDestination(const CommandArguments& parsed, QString& error);

// Prints the table, answering the exit status; a failure gets one line on err. A PDF is
// written beside its target and renamed into place, so a failed job leaves nothing
// half-written under the target's name.
int PrintToDestination(CGridCtrl& table, const QString& documentName, const PrintDestination& destination,
                       CliContext& context);
