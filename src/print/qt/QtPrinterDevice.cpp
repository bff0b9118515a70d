#include "QtPrinterDevice.h"

#include "gdi/PainterDeviceContext.h"
#include "PrinterCaps.h"
#include "gdi/RecordingDeviceContext.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <vector>

namespace {

// QPrinter::abort() does nothing on Linux: whatever was painted is submitted (or written)
// when the painter ends. So nothing is painted until every page is there.
class QtPrintDocument : public PrintDocument {
public:
    QtPrintDocument(QPrinter& printer, const QString& name) : printer_(printer), name_(name) {}

    bool SendPage(const RecordingDeviceContext& page) override
    {
        pages_.push_back(&page);
        return true;
    }

    bool Close() override
    {
        if (pages_.empty())
            return true;
        printer_.setDocName(name_);
        QPainter painter;
        if (!painter.begin(&printer_))
            return false;
        bool sent = true;
        {
            PainterDeviceContext device(painter, PrinterDeviceCaps(printer_));
            for (size_t i = 0; i < pages_.size(); ++i) {
                if (i > 0 && !printer_.newPage()) {
                    sent = false;
                    break;
                }
                pages_[i]->ReplayOn(device);
            }
        }
        sent = painter.end() && sent;
        // A file is the one output that can still be taken back.
        if (!sent && printer_.outputFormat() == QPrinter::PdfFormat)
            QFile::remove(printer_.outputFileName());
        return sent;
    }

private:
    QPrinter& printer_;
    QString name_;
    std::vector<const RecordingDeviceContext*> pages_;
};

} // namespace

QtPrinterDevice::QtPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrinterDevice::~QtPrinterDevice() = default;

DeviceCaps QtPrinterDevice::Caps() const { return PrinterDeviceCaps(*printer_); }

std::unique_ptr<PrintDocument> QtPrinterDevice::OpenDocument(const QString& name)
{
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        if (printer_->outputFileName().isEmpty())
            return nullptr;
    } else if (!InstalledPrinterNames().contains(printer_->printerName())) {
        // Qt would quietly turn a vanished queue into a PDF nobody asked for.
        return nullptr;
    }
    return std::make_unique<QtPrintDocument>(*printer_, name);
}

QStringList InstalledPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

std::unique_ptr<QPrinter> QueuePrinter(const QString& queue, const QPageSize& paper,
                                       QPageLayout::Orientation orientation)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull() || !InstalledPrinterNames().contains(queue))
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageSize(paper);
    printer->setPageOrientation(orientation);
    return printer;
}

std::unique_ptr<QPrinter> DefaultQueuePrinter()
{
    if (InstalledPrinterNames().isEmpty())
        return nullptr;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Without a dialog the printer would stay on A4 whatever the queue's own paper is.
    printer->setPageSize(info.defaultPageSize());
    return printer;
}

std::unique_ptr<QPrinter> PdfFilePrinter(const QString& file, const QPageSize& paper,
                                         QPageLayout::Orientation orientation)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(paper);
    printer->setPageOrientation(orientation);
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

void CopyPrinterChoices(const QPrinter& from, QPrinter& to)
{
    // A file name switches a printer to PDF, an empty one back to the queue.
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFileName(from.outputFileName());
    } else {
        to.setOutputFileName(QString());
        to.setPrinterName(from.printerName());
    }
    to.setPageLayout(from.pageLayout());
    to.setFullPage(from.fullPage());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    to.setPageOrder(from.pageOrder());
}
