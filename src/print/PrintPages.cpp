/*
 * Runs a PageSource against a printer. prepare may refuse the job, then the document opens and
 * each page is recorded, optionally checked and sent. Afterwards finish runs, the check's verdict
 * is asked and the document is closed. Failures and exceptions become Failed results, and
 * pagesSent is reported on every exit.
 */
#include "PrintPages.h"

#include "PageCheck.h"
#include "PageRecorder.h"
#include "PrinterPlatform.h"

#include <memory>
#include <new>

PrintResult PrintPages(PrinterDevice& printer, const QString& documentName, PageSource& source, int64_t* pagesSent)
{
    int64_t sent = 0;
    // Called on every return path, including both catches, so pagesSent always holds the pages the
    // document accepted.
    auto count = [&] {
        if (pagesSent)
            *pagesSent = sent;
    };
    try {
        PageRecorder recorder(printer.Caps());
        if (source.prepare) {
            if (std::optional<PrintResult> refused = source.prepare(recorder)) {
                count();
                return *refused;
            }
        }
        std::unique_ptr<PrintDocument> document = printer.OpenDocument(documentName);
        if (!document) {
            count();
            return {PrintOutcome::Failed, printer.errorString()};
        }
        bool running = true;
        // The loop stops after the first page SendPage refuses, and that page is not counted.
        for (int64_t page = 0; page < source.pageCount && running; ++page) {
            recorder.StartPage();
            source.drawPage(recorder, page);
            if (source.check)
                source.check->CheckPage(int(page + 1), recorder.CurrentPage(), source.pageLabels(recorder, page));
            running = document->SendPage(recorder.CurrentPage());
            if (running)
                ++sent;
        }
        // finish runs even after a refused page, before any outcome is chosen.
        if (source.finish)
            source.finish(recorder);
        count();
        // The check's Finish is consulted only when every page was sent.
        if (source.check && running)
            if (std::optional<QString> failed = source.check->Finish())
                return {PrintOutcome::CheckFailed, *failed};
        // Close is tried only when every page was accepted.
        if (!running || !document->Close())
            return {PrintOutcome::Failed, document->errorString()};
        PrintResult printed(PrintOutcome::Printed);
        printed.receipt = document->receipt();
        return printed;
    } catch (const std::bad_alloc&) {
        count();
        return {PrintOutcome::Failed, QStringLiteral("not enough memory")};
    } catch (...) {
        count();
        return PrintOutcome::Failed;
    }
}
