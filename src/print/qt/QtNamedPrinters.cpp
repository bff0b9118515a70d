/*
 * Makes printer devices by name: a PDF file through PdfFilePrinter, or a CUPS queue through
 * QueuePrinter, each wrapped in a QtPrinterDevice.
 */
#include "QtNamedPrinters.h"

#include "QtPrinterDevice.h"

#include <QPrinter>

std::unique_ptr<PrinterDevice> QtNamedPrinters::PdfFile(const QString& file, const QPageSize& paper,
                                                        QPageLayout::Orientation orientation)
{
    return std::make_unique<QtPrinterDevice>(PdfFilePrinter(file, paper, orientation));
}

std::unique_ptr<PrinterDevice> QtNamedPrinters::Queue(const QString& name, const QPageSize& paper,
                                                      QPageLayout::Orientation orientation, const QueueFollow& follow)
{
    std::unique_ptr<QPrinter> printer = QueuePrinter(name, paper, orientation);
    // A queue that is not installed gives no device, so callers must check for null.
    if (!printer)
        return nullptr;
    auto device = std::make_unique<QtPrinterDevice>(std::move(printer));
    device->SetQueueFollow(follow);
    return device;
}
