#include "QtPrinterDevice.h"

#include "PdfPageStream.h"
#include "PrinterCaps.h"
#include "QueueDocument.h"
#include "fileio/ReplacingFile.h"
#include "gdi/PainterDeviceContext.h"
#include "gdi/RecordingDeviceContext.h"
#include "settings/CalibrationStore.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <vector>

namespace {

// A PDF file, written through the one file writer: the pages go straight into a temporary
// file beside the target as they come, and Close puts it in place once the PDF is whole
// and on disk. Any failure on the way (a page refused, a drawing that throws, a full disk,
// the rename) throws the temporary file away: the old PDF stays as it was, and nothing
// half-written ever carries the target's name.
class PdfFileDocument : public PrintDocument {
public:
    PdfFileDocument(std::unique_ptr<ReplacingFile> file, const QPrinter& printer, const QString& name,
                    const PrinterCalibration& calibration)
        : file_(std::move(file)), stream_(file_->device(), printer, name, calibration)
    {}

    bool SendPage(const RecordingDeviceContext& page) override { return stream_.SendPage(page); }

    bool Close() override
    {
        if (!stream_.Close()) {
            error_ = stream_.errorString();
            file_->Discard();
            return false;
        }
        if (!file_->Commit()) {
            error_ = file_->errorString();
            return false;
        }
        return true;
    }

    QString errorString() const override { return error_.isEmpty() ? stream_.errorString() : error_; }

private:
    // The stream writes into the file's device: the file goes last.
    std::unique_ptr<ReplacingFile> file_;
    PdfPageStream stream_;
    QString error_;
};

} // namespace

QtPrinterDevice::QtPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrinterDevice::~QtPrinterDevice() = default;

DeviceCaps QtPrinterDevice::Caps() const { return PrinterDeviceCaps(*printer_); }

std::unique_ptr<PrintDocument> QtPrinterDevice::OpenDocument(const QString& name)
{
    error_.clear();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        if (printer_->outputFileName().isEmpty()) {
            error_ = QStringLiteral("no file name");
            return nullptr;
        }
        auto file = std::make_unique<ReplacingFile>(printer_->outputFileName());
        if (!file->Open()) {
            error_ = file->errorString();
            return nullptr;
        }
        return std::make_unique<PdfFileDocument>(std::move(file), *printer_, name, Calibration());
    }
    return OpenQueueDocument(*printer_, name, follow_, Calibration(), error_);
}

QString QtPrinterDevice::CalibrationName() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? CalibrationStore::PdfPrinterName()
                                                           : printer_->printerName();
}

PrinterCalibration QtPrinterDevice::StoredCalibration() const { return CalibrationStore().For(CalibrationName()); }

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
