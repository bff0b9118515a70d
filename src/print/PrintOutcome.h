#pragma once
#include <QString>
#include <optional>

// How a print job ended. The print code shows nothing itself: the window turns the
// outcome into the operator's message, the command line into its exit status.
enum class PrintOutcome {
    Printed,    // every page was handed to the printer
    Cancelled,  // the operator cancelled the print dialog: nothing printed, nothing to say
    NoPrinter,  // no printer to print on
    Failed,     // the printer refused the document or a page, or a page could not be drawn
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
    case PrintOutcome::NoPrinter:
        return QStringLiteral("打印机初始化出错,请检查打印设置!");
    case PrintOutcome::Failed:
        return QStringLiteral("打印表格出错,请检查打印设置或稍候重试!");
    case PrintOutcome::Printed:
    case PrintOutcome::Cancelled:
        break;
    }
    return std::nullopt;
}
