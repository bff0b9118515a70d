#pragma once
#include <QString>
#include <optional>

// How a print job ended. The print code shows nothing itself: the window turns the
// outcome into the operator's message, the command line into its exit status and a line
// with the reason.
enum class PrintOutcome {
    Printed,       // every page was handed to the printer
    Cancelled,     // the operator cancelled the print dialog: nothing printed, nothing to say
    NoPrinter,     // no printer to print on
    Failed,        // the printer refused the document or a page, or a page could not be drawn
    LabelsLeftOut, // the paper or the margins leave no room for some labels: nothing was sent
    CheckFailed,   // a page did not scan as the labels it carries (the reason says which): nothing was sent
};

// An outcome with the reason in words, when there is one: the system's ("No space left
// on device"), the printer's, or what the paper leaves out. The window shows its own
// fixed messages; the command line prints the reason.
struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Failed;
    QString reason;
    QString receipt; // when printed on a queue: the job's name there ("labels-42")

    PrintResult(PrintOutcome outcome, QString reason = QString()) : outcome(outcome), reason(std::move(reason)) {}
    friend bool operator==(const PrintResult& result, PrintOutcome outcome) { return result.outcome == outcome; }
};

inline const QString kPrintMessageCaption = QStringLiteral("错误");

// The operator's message for an outcome, shown with the caption above and the error
// icon; nothing when there is nothing to report.
//
// A job that fails while it runs gets a message too: without one the operator would walk
// away believing the sheet was printed.
inline std::optional<QString> PrintOutcomeMessage(PrintOutcome outcome)
{
    switch (outcome) {
    case PrintOutcome::NoPrinter: return QStringLiteral("打印机初始化出错,请检查打印设置!");
    case PrintOutcome::Failed: return QStringLiteral("打印表格出错,请检查打印设置或稍候重试!");
    case PrintOutcome::LabelsLeftOut: return QStringLiteral("抱歉~ 纸张太小,部分条码无法打印!");
    case PrintOutcome::Printed:
    case PrintOutcome::Cancelled:
    case PrintOutcome::CheckFailed: // the page check words its own message
        break;
    }
    return std::nullopt;
}

inline std::optional<QString> PrintOutcomeMessage(const PrintResult& result)
{
    if (result.outcome == PrintOutcome::CheckFailed)
        return result.reason;
    return PrintOutcomeMessage(result.outcome);
}
