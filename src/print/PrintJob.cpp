#include "PrintJob.h"

#include "PageFit.h"
#include "PageRecorder.h"
#include "PageRenderer.h"
#include "PrinterPlatform.h"
#include "table/model/GridCtrl.h"

#include <memory>
#include <new>

std::shared_ptr<PrinterDevice> ChoosePrinter(bool askForPrinter, PrinterPlatform& platform, CurrentPrinter& current,
                                             bool& cancelled)
{
    cancelled = false;
    if (askForPrinter) {
        PrinterPlatform::DialogAnswer answer = platform.RunPrintDialog(current);
        if (!answer.confirmed) {
            cancelled = true;
            return nullptr;
        }
        // The confirmed choice replaces the current printer, even when it brought
        // nothing to print on.
        current.chosenThroughDialog = true;
        current.printer = std::move(answer.printer);
        return current.printer;
    }
    if (!current.printer)
        current.printer = platform.DefaultPrinter();
    return current.printer;
}

namespace {

std::shared_ptr<PrinterDevice> ObtainPrinter(CGridCtrl& table, PrinterPlatform& platform, CurrentPrinter& current,
                                             bool& cancelled)
{
    const bool askForPrinter = table.ReadProperty(GridProperty::IsShowDiglog) != 0;
    if (askForPrinter)
        table.PrintState().previewFlag = false;
    return ChoosePrinter(askForPrinter, platform, current, cancelled);
}

} // namespace

PrintResult PrintTable(CGridCtrl& table, const QString& documentName, PrinterPlatform& platform,
                       CurrentPrinter& current)
{
    bool cancelled = false;
    const std::shared_ptr<PrinterDevice> printer = ObtainPrinter(table, platform, current, cancelled);
    if (cancelled)
        return PrintOutcome::Cancelled;
    if (!printer)
        return PrintOutcome::NoPrinter;
    return PrintTableOn(table, documentName, *printer);
}

PrintResult PrintTableOn(CGridCtrl& table, const QString& documentName, PrinterDevice& printer)
{
    // Everything raised while paginating or drawing (a picture too large to copy, memory
    // running out) ends the job; the unsent document goes with it.
    try {
        PageRecorder recorder(printer.Caps());
        PageRenderer renderer(table);
        DocumentInfo info;
        renderer.BeginPrinting(&recorder, &info);
        // Known from the layout alone, so refused before the printer hears of the job.
        const PageFit fit = CheckPageFit(table, table.PrintState().layout);
        if (!fit.AllFit()) {
            renderer.End(&recorder, &info);
            return {PrintOutcome::LabelsLeftOut, DescribePageFit(fit, recorder.Caps(), table.GetPageSetup())};
        }
        std::unique_ptr<PrintDocument> document = printer.OpenDocument(documentName);
        if (!document)
            return {PrintOutcome::Failed, printer.errorString()};
        bool running = true;
        for (int page = 1; page <= info.lastPage && running; ++page) {
            recorder.StartPage();
            info.currentPage = page;
            renderer.DrawPage(&recorder, &info);
            running = document->SendPage(recorder.CurrentPage());
        }
        renderer.End(&recorder, &info);
        if (!running || !document->Close())
            return {PrintOutcome::Failed, document->errorString()};
        PrintResult printed(PrintOutcome::Printed);
        printed.receipt = document->receipt();
        return printed;
    } catch (const std::bad_alloc&) {
        return {PrintOutcome::Failed, QStringLiteral("not enough memory")};
    } catch (...) {
        return PrintOutcome::Failed;
    }
}
