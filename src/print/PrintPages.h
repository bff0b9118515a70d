#pragma once
#include "PrintOutcome.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class PageCheck;
class PageRecorder;
class PrinterDevice;
struct PageLabel;

// What a print job draws, as the end every job shares asks for it.
struct PageSource {
    // Runs first, on the recorder the pages will be drawn on: works out the pages (and sets
    // pageCount), or answers the outcome that refuses the job before the printer hears of it.
    std::function<std::optional<PrintResult>(PageRecorder& recorder)> prepare;
    // How many pages there are; prepare may set it.
    int64_t pageCount = 0;
    // Draws one page, from 0, on the recorder, which has just started it.
    std::function<void(PageRecorder& recorder, int64_t page)> drawPage;
    // After the last page was drawn, or a page was refused, before the document closes.
    std::function<void(PageRecorder& recorder)> finish;
    // When given, every page goes past it after it was drawn, with the labels pageLabels
    // names; a failed page ends the job before the document closes, with nothing sent.
    PageCheck* check = nullptr;
    std::function<std::vector<PageLabel>(const PageRecorder& recorder, int64_t page)> pageLabels;
};

// A print job from the printer's caps to its receipt: the pages drawn one at a time on a
// recorder with the printer's caps and each handed to a document the printer opens under
// documentName, which is closed after the last; the receipt is the document's. A refused
// page or Close ends the job with the document's reason, an OpenDocument that fails with the
// printer's. Everything raised on the way (a picture too large to copy, memory running out)
// ends the job too, and the unsent document goes with it. pagesSent, when given, counts the
// pages the document took.
PrintResult PrintPages(PrinterDevice& printer, const QString& documentName, PageSource& source,
                       int64_t* pagesSent = nullptr);
