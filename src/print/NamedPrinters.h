#pragma once
#include "PrinterPlatform.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

// The printers a command names itself, without a dialog: a PDF file or a print queue.
// The command line prints through this, so that it needs no printing library of its own;
// the program hands it the Qt one (print/qt), tests may hand it another.
class NamedPrinters {
public:
    virtual ~NamedPrinters() = default;
    // A PDF file whose printable area is the whole paper.
    virtual std::unique_ptr<PrinterDevice> PdfFile(const QString& file, const QPageSize& paper,
                                                   QPageLayout::Orientation orientation) = 0;
    // The named queue, its jobs followed as `follow` says; null when no such queue is
    // installed.
    virtual std::unique_ptr<PrinterDevice> Queue(const QString& name, const QPageSize& paper,
                                                 QPageLayout::Orientation orientation,
                                                 const QueueFollow& follow = {}) = 0;
};
