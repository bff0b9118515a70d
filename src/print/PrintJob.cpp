/*
 * Finds the printer, then prints the table on it. PrintTableOn drives one PageRenderer through
 * PrintPages with callbacks. prepare begins printing and refuses the job when labels do not fit.
 * drawPage draws each page. finish ends the renderer. pageLabels hands each recorded page's
 * pictures to the optional check. The renderer and DocumentInfo are shared by reference across
 * these callbacks.
 */
#include "PrintJob.h"

#include "PageCheck.h"
#include "PageFit.h"
#include "PageRecorder.h"
#include "PageRenderer.h"
#include "PrintPages.h"
#include "PrinterPlatform.h"
#include "table/model/GridCtrl.h"

#include <memory>
#include <optional>

std::shared_ptr<PrinterDevice> ChoosePrinter(bool askForPrinter, PrinterPlatform& platform, CurrentPrinter& current,
                                             bool& cancelled)
{
    // Reset first, so the no-dialog path always reports false.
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
    // The default printer is asked for only while there is no current printer; it is then kept for
    // later jobs, and a null default yields NoPrinter.
    if (!current.printer)
        current.printer = platform.DefaultPrinter();
    return current.printer;
}

namespace {

std::shared_ptr<PrinterDevice> ObtainPrinter(CGridCtrl& table, PrinterPlatform& platform, CurrentPrinter& current,
                                             bool& cancelled)
{
    const bool askForPrinter = table.ReadProperty(GridProperty::IsShowDiglog) != 0;
    // Asking through the dialog also clears the table's preview flag before the dialog runs.
    if (askForPrinter)
        table.PrintState().previewFlag = false;
    return ChoosePrinter(askForPrinter, platform, current, cancelled);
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
    // The check can only be made once the printer is known. A null checkFor, or a null result from
    // it, prints unchecked. The unique_ptr keeps the check alive until PrintTableOn returns.
    const std::unique_ptr<PageCheck> check = checkFor ? checkFor(*printer) : nullptr;
    return PrintTableOn(table, documentName, *printer, check.get());
}

PrintResult PrintTableOn(CGridCtrl& table, const QString& documentName, PrinterDevice& printer, PageCheck* check)
{
    PageRenderer renderer(table);
    DocumentInfo info;
    PageSource pages;
    // The lambdas capture locals by reference, which holds because PrintPages calls them before
    // PrintTableOn returns.
    pages.prepare = [&](PageRecorder& recorder) -> std::optional<PrintResult> {
        renderer.BeginPrinting(&recorder, &info);
        // Known from the layout alone, so refused before the printer hears of the job.
        const PageFit fit = CheckPageFit(table, table.PrintState().layout);
        if (!fit.AllFit()) {
            // PrintPages returns a refusal without calling finish, so End must be paired with
            // BeginPrinting here.
            renderer.End(&recorder, &info);
            return PrintResult{PrintOutcome::LabelsLeftOut,
                               DescribePageFit(fit, recorder.Caps(), table.GetPageSetup())};
        }
        // PrintPages loops over pages 0 to lastPage - 1.
        pages.pageCount = info.lastPage;
        return std::nullopt;
    };
    pages.drawPage = [&](PageRecorder& recorder, int64_t page) {
        // PrintPages counts from 0 and the renderer from 1, so page 0 draws currentPage 1.
        info.currentPage = int(page) + 1;
        renderer.DrawPage(&recorder, &info);
    };
    pages.finish = [&](PageRecorder& recorder) { renderer.End(&recorder, &info); };
    pages.check = check;
    pages.pageLabels = [](const PageRecorder& recorder, int64_t) { return PictureLabels(recorder.CurrentPage()); };
    return PrintPages(printer, documentName, pages);
}
