#include "QtPrinterPlatform.h"

#include "PrintDialog.h"
#include "print/CurrentPrinter.h"
#include "print/qt/QtPrinterDevice.h"

#include <QPrinter>

PrinterPlatform::DialogAnswer QtPrinterPlatform::RunPrintDialog(const CurrentPrinter& current)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const auto* chosen = dynamic_cast<const QtPrinterDevice*>(current.printer.get());
    if (current.chosenThroughDialog && chosen)
        CopyPrinterChoices(chosen->Printer(), *printer);
    else if (std::unique_ptr<QPrinter> system = DefaultQueuePrinter())
        CopyPrinterChoices(*system, *printer);

    PrintDialog dialog(printer.get(), parent_);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog accepts an empty queue list; that is no printer at all.
    if (printer->outputFormat() == QPrinter::NativeFormat && !InstalledPrinterNames().contains(printer->printerName()))
        return {true, nullptr};
    return {true, std::make_shared<QtPrinterDevice>(std::move(printer))};
}

std::shared_ptr<PrinterDevice> QtPrinterPlatform::DefaultPrinter()
{
    std::unique_ptr<QPrinter> printer = DefaultQueuePrinter();
    if (!printer)
        return nullptr;
    return std::make_shared<QtPrinterDevice>(std::move(printer));
}
