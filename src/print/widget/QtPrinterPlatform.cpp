/*
 * Implements the printer platform on Qt. Each printer handed out is a QPrinter wrapped in a
 * QtPrinterDevice and returned as a shared pointer. The print dialog starts from the settings of
 * the printer chosen earlier through it, else from the system's default queue. CurrentQPrinter
 * lets NamedQueue and PdfFile keep the paper size and orientation of the current printer, but only
 * when that printer is a Qt printer with the matching output format.
 */
#include "QtPrinterPlatform.h"

#include "PrintDialog.h"
#include "print/CurrentPrinter.h"
#include "print/qt/QtPrinterDevice.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The current printer as Qt's, when it is one of the given kind.
const QPrinter* CurrentQPrinter(const CurrentPrinter& current, QPrinter::OutputFormat format)
{
    // The cast yields null both when there is no current printer and when it is not a Qt device;
    // either way the function returns null.
    const auto* device = dynamic_cast<const QtPrinterDevice*>(current.printer.get());
    // The format check means a PDF choice never supplies the paper for a queue, and a queue choice
    // never supplies it for a PDF file.
    return device && device->Printer().outputFormat() == format ? &device->Printer() : nullptr;
}

} // namespace

PrinterPlatform::DialogAnswer QtPrinterPlatform::RunPrintDialog(const CurrentPrinter& current)
{
    // The QPrinter stays owned here until the dialog is accepted; on cancel the unique_ptr frees
    // it.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const auto* chosen = dynamic_cast<const QtPrinterDevice*>(current.printer.get());
    // Only a choice made through the dialog is copied back. Otherwise the default queue seeds the
    // dialog, and with no default queue the dialog opens on a fresh QPrinter.
    if (current.chosenThroughDialog && chosen)
        CopyPrinterChoices(chosen->Printer(), *printer);
    else if (std::unique_ptr<QPrinter> system = DefaultQueuePrinter())
        CopyPrinterChoices(*system, *printer);

    PrintDialog dialog(printer.get(), parent_);
    // Cancel returns a value-initialised answer, which is not confirmed, so the caller keeps its
    // current printer.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog accepts an empty queue list; that is no printer at all.
    if (printer->outputFormat() == QPrinter::NativeFormat && !InstalledPrinterNames().contains(printer->printerName()))
        return {true, nullptr};
    // Ownership of the QPrinter moves into the device.
    return {true, std::make_shared<QtPrinterDevice>(std::move(printer))};
}

std::shared_ptr<PrinterDevice> QtPrinterPlatform::DefaultPrinter()
{
    std::unique_ptr<QPrinter> printer = DefaultQueuePrinter();
    // With no default queue there is no device at all; callers then see no printer.
    if (!printer)
        return nullptr;
    return std::make_shared<QtPrinterDevice>(std::move(printer));
}

QStringList QtPrinterPlatform::QueueNames() { return InstalledPrinterNames(); }

std::shared_ptr<PrinterDevice> QtPrinterPlatform::NamedQueue(const QString& queue, const CurrentPrinter& current)
{
    // Only the paper: a calibration page is one copy, whatever the last job asked for.
    std::unique_ptr<QPrinter> printer;
    const QPrinter* chosen = CurrentQPrinter(current, QPrinter::NativeFormat);
    // The current paper is kept only for the same queue. Any other queue gets its own default page
    // size, in portrait.
    if (chosen && chosen->printerName() == queue)
        printer = QueuePrinter(queue, chosen->pageLayout().pageSize(), chosen->pageLayout().orientation());
    else
        printer = QueuePrinter(queue, QPrinterInfo::printerInfo(queue).defaultPageSize(), QPageLayout::Portrait);
    if (!printer)
        return nullptr;
    return std::make_shared<QtPrinterDevice>(std::move(printer));
}

std::shared_ptr<PrinterDevice> QtPrinterPlatform::PdfFile(const QString& file, const CurrentPrinter& current)
{
    const QPrinter* chosen = CurrentQPrinter(current, QPrinter::PdfFormat);
    // With no current PDF printer, the file is A4 portrait with zero margins.
    const QPageLayout layout = chosen ? chosen->pageLayout()
                                      : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    return std::make_shared<QtPrinterDevice>(PdfFilePrinter(file, layout.pageSize(), layout.orientation()));
}
