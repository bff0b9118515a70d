#include "PdfPageStream.h"

#include "PrinterCaps.h"
#include "gdi/PainterDeviceContext.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/PageCalibration.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Qt's PDF engine writes without looking at the answers, and a buffered file only says at
// its flush that the disk was full. Every write passes through here, so the first one that
// fails is known at once and the job stops instead of drawing thousands of pages into the
// void. Closing it (the engine may) leaves the caller's device open.
class PdfPageStream::Sink : public QIODevice {
public:
    explicit Sink(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }
    bool Failed() const { return failed_; }
    QString Reason() const { return reason_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed_)
            return -1;
        qint64 written = 0;
        while (written < size) {
            const qint64 n = target_.write(data + written, size - written);
            if (n <= 0) {
                failed_ = true;
                reason_ = target_.errorString();
                return -1;
            }
            written += n;
        }
        return size;
    }

private:
    QIODevice& target_;
    bool failed_ = false;
    QString reason_;
};

namespace {

// Qt's PDF engine compresses each page it writes through two buffers of 16 MB, taken and
// freed page after page. With glibc's sliding thresholds those sometimes come from the top
// of the heap, which is then given back to the system after every page and taken again
// for the next: a long table printed in three times the time, most of it in the kernel.
// Fixed thresholds keep such buffers in the heap and the heap's top in place.
void KeepPageBuffersInTheHeap()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

} // namespace

PdfPageStream::PdfPageStream(QIODevice& device, const QPrinter& printer, const QString& documentName,
                             const PrinterCalibration& calibration)
    : sink_(std::make_unique<Sink>(device)), writer_(std::make_unique<QPdfWriter>(sink_.get())),
      caps_(PrinterDeviceCaps(printer)), calibration_(CalibrationTransform(calibration, caps_))
{
    KeepPageBuffersInTheHeap();
    writer_->setResolution(printer.resolution());
    writer_->setPageLayout(printer.pageLayout());
    writer_->setPdfVersion(printer.pdfVersion());
    writer_->setTitle(documentName);
    writer_->setCreator(printer.creator());
}

PdfPageStream::~PdfPageStream()
{
    // The context puts the painter's hints back, so it goes before the painter, which
    // goes before the writer it paints on.
    context_.reset();
    if (painter_ && painter_->isActive())
        painter_->end();
}

bool PdfPageStream::Begin()
{
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        return Fail(sink_->Failed() ? sink_->Reason() : QStringLiteral("the PDF could not be started"));
    }
    context_ = std::make_unique<PainterDeviceContext>(*painter_, caps_);
    return true;
}

bool PdfPageStream::SendPage(const RecordingDeviceContext& page)
{
    if (closed_ || failed_)
        return false;
    if (pages_ == 0) {
        if (!Begin())
            return false;
    } else if (!writer_->newPage()) {
        return Fail(QStringLiteral("the PDF refused a new page"));
    }
    {
        const CalibratedPainting calibrated(*painter_, calibration_);
        page.ReplayOn(*context_);
    }
    ++pages_;
    if (sink_->Failed())
        return Fail(sink_->Reason());
    return true;
}

bool PdfPageStream::Close()
{
    if (closed_)
        return !failed_;
    closed_ = true;
    if (failed_)
        return false;
    // A document without pages is still a PDF, of one empty page.
    if (pages_ == 0 && !Begin())
        return false;
    context_.reset();
    const bool ended = painter_->end();
    if (sink_->Failed())
        return Fail(sink_->Reason());
    if (!ended)
        return Fail(QStringLiteral("the PDF could not be finished"));
    return true;
}

bool PdfPageStream::Fail(const QString& reason)
{
    failed_ = true;
    error_ = reason.isEmpty() ? QStringLiteral("a write failed") : reason;
    return false;
}

QString PdfPageStream::errorString() const { return error_; }
