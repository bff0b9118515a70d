#pragma once
#include "print/PrinterPlatform.h"

#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <memory>

class QPrinter;

// A QPrinter as the printer of a print job: a CUPS queue, or a PDF file. A PDF file is
// written page by page through the one file writer (PdfPageStream into a ReplacingFile),
// never through QPrinter's own file, which it would open by name. A queue's pages are
// streamed as PDF into a spool file and handed to CUPS as one job when the document
// closes (QueueDocument). Pictures go losslessly and unsmoothed.
class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(std::unique_ptr<QPrinter> printer);
    ~QtPrinterDevice() override;

    QPrinter& Printer() { return *printer_; }
    const QPrinter& Printer() const { return *printer_; }

    DeviceCaps Caps() const override;
    // Refused when the queue is no longer installed, or a PDF has no file name or its
    // file cannot be written (a folder, a device or a FIFO at the name ...).
    std::unique_ptr<PrintDocument> OpenDocument(const QString& name) override;
    QString errorString() const override { return error_; }
    QString CalibrationName() const override;

    // How far a job on a queue is followed (see QueueDocument.h); until CUPS has taken it
    // unless told otherwise.
    void SetQueueFollow(const QueueFollow& follow) { follow_ = follow; }

protected:
    // What the operator stored for this printer in the settings file.
    PrinterCalibration StoredCalibration() const override;

private:
    std::unique_ptr<QPrinter> printer_;
    QueueFollow follow_;
    QString error_;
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
