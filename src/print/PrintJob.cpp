#include "PrintJob.h"

#include "PageCheck.h"
#include "PageFit.h"
#include "PageRecorder.h"
#include "PageRenderer.h"
#include "PrinterPlatform.h"
#include "table/model/GridCtrl.h"

#include <memory>
#include <new>

namespace {

std::shared_ptr<PrinterDevice> ObtainPrinter(CGridCtrl& table, PrinterPlatform& platform, CurrentPrinter& current,
                                             bool& cancelled)
{
    cancelled = false;
    if (table.ReadProperty(GridProperty::IsShowDiglog) != 0) {
        table.PrintState().previewFlag = false;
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

// A table's labels are its pictures, wherever the page put them.
std::vector<PageLabel> PictureLabels(const RecordingDeviceContext& page)
{
    std::vector<PageLabel> labels;
    for (const RecordedOp& op : page.Ops())
        if (op.kind == RecordedOp::Kind::Picture)
            labels.push_back({op.device, std::nullopt, op.picture});
    return labels;
}

} // namespace

PrintResult PrintTable(CGridCtrl& table, const QString& documentName, PrinterPlatform& platform,
                       CurrentPrinter& current, const PageCheckFor& checkFor)
{
    bool cancelled = false;
    const std::shared_ptr<PrinterDevice> printer = ObtainPrinter(table, platform, current, cancelled);
    if (cancelled)
        return PrintOutcome::Cancelled;
    if (!printer)
        return PrintOutcome::NoPrinter;
    const std::unique_ptr<PageCheck> check = checkFor ? checkFor(*printer) : nullptr;
    return PrintTableOn(table, documentName, *printer, check.get());
}

PrintResult PrintTableOn(CGridCtrl& table, const QString& documentName, PrinterDevice& printer, PageCheck* check)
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
            if (check)
                check->CheckPage(page, recorder.CurrentPage(), PictureLabels(recorder.CurrentPage()));
            running = document->SendPage(recorder.CurrentPage());
        }
        renderer.End(&recorder, &info);
        if (check && running)
            if (std::optional<QString> failed = check->Finish())
                return {PrintOutcome::CheckFailed, *failed};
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
