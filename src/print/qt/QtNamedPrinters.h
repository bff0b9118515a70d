/*
 * Declares the QPrinter-backed NamedPrinters; Queue returns null for a queue that is not
 * installed, and its default follow leaves QtPrinterDevice's own default in place.
 */
#pragma once
#include "print/NamedPrinters.h"

// PDF files and CUPS queues through QPrinter, at 1200 dpi.
class QtNamedPrinters : public NamedPrinters {
public:
    std::unique_ptr<PrinterDevice> PdfFile(const QString& file, const QPageSize& paper,
                                           QPageLayout::Orientation orientation) override;
    std::unique_ptr<PrinterDevice> Queue(const QString& name, const QPageSize& paper,
                                         QPageLayout::Orientation orientation, const QueueFollow& follow = {}) override;
};
