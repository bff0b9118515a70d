#pragma once
#include "print/PrinterPlatform.h"

#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <memory>

class QPrinter;

// A QPrinter as the printer of a print job: a CUPS queue, or a PDF file. Pages are
// replayed onto it in one go when the document closes; pictures go losslessly and
// unsmoothed.
class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(std::unique_ptr<QPrinter> printer);
    ~QtPrinterDevice() override;

    QPrinter& Printer() { return *printer_; }
    const QPrinter& Printer() const { return *printer_; }

    DeviceCaps Caps() const override;
    // Refused when the queue is no longer installed, or a PDF has no file name.
    std::unique_ptr<PrintDocument> OpenDocument(const QString& name) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

// The installed print queues (CUPS); empty when there are none or CUPS is not running.
QStringList InstalledPrinterNames();

// A printer on the named queue at 1200 dpi, on the given paper; null when no such queue
// is installed.
std::unique_ptr<QPrinter> QueuePrinter(const QString& queue, const QPageSize& paper,
                                       QPageLayout::Orientation orientation);
// The system's default queue with its default paper; null when there is none.
std::unique_ptr<QPrinter> DefaultQueuePrinter();
// A PDF file whose printable area is the whole paper.
std::unique_ptr<QPrinter> PdfFilePrinter(const QString& file, const QPageSize& paper,
                                         QPageLayout::Orientation orientation);
// The choices of one printer carried over to another: queue or file, paper, margins,
// orientation, copies, collation, duplex, colour.
void CopyPrinterChoices(const QPrinter& from, QPrinter& to);
