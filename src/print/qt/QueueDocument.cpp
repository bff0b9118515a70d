/*
 * Adapts a CUPS print queue to the PrintDocument interface. OpenQueueDocument checks that the
 * queue accepts jobs and opens an unnamed spool file, and only then builds the document. Pages go
 * through PdfPageStream, which writes PDF straight into the spool's device. Close runs its steps
 * in a fixed order: finish the PDF, finish the spool, submit the spool's descriptor to CUPS, then
 * follow the job. It stops at the first step that fails and keeps that step's reason in error_.
 */
#include "QueueDocument.h"

#include "CupsJobOptions.h"
#include "PdfPageStream.h"
#include "fileio/SpoolFile.h"
#include "print/cups/CupsJob.h"
#include "print/cups/CupsQueue.h"

#include <QPrinter>

namespace {

class QueueDocument : public PrintDocument {
public:
    // stream_ is built on spool_->device(), so spool_ must stay declared before stream_, because
    // members are initialised in declaration order.
    QueueDocument(std::unique_ptr<SpoolFile> spool, const QPrinter& printer, const QString& name,
                  const QueueFollow& follow, const PrinterCalibration& calibration)
        : spool_(std::move(spool)),
          stream_(spool_->device(), printer, name, calibration), request_{printer.printerName(), name,
                                                                          CupsJobOptionsFor(printer)},
          follow_(follow)
    {}

    bool SendPage(const RecordingDeviceContext& page) override { return stream_.SendPage(page); }

    bool Close() override
    {
        if (!stream_.Close())
            return Fail(stream_.errorString());
        if (!spool_->Finish())
            return Fail(QStringLiteral("cannot keep the pages for the printer: %1").arg(spool_->errorString()));
        // The PDF and the spool are both complete here; CUPS reads the job from the spool's
        // descriptor.
        const CupsJobResult submitted = SubmitPdfJob(request_, spool_->fd());
        if (!submitted.ok)
            return Fail(submitted.reason);
        // The receipt is set as soon as CUPS has the job, so it stays set even when following the
        // job fails below.
        receipt_ = submitted.jobName;
        int pagesSeen = 0;
        const CupsJobResult followed = FollowJob(request_.queue, submitted.jobId,
                                                 follow_.untilPrinted ? FollowMode::UntilDone : FollowMode::UntilTaken,
                                                 [this, &pagesSeen](const CupsJobProgress& progress) {
                                                     // Reports a count only when it has grown and a
                                                     // pagesPrinted callback was given. pagesSeen is
                                                     // captured by reference, so the lambda may only run
                                                     // while Close does.
                                                     if (progress.pages > pagesSeen && follow_.pagesPrinted) {
                                                         pagesSeen = progress.pages;
                                                         follow_.pagesPrinted(progress.pages);
                                                     }
                                                 });
        if (!followed.ok)
            return Fail(followed.reason);
        return true;
    }

    // A reason recorded by Close wins; otherwise the stream's own error text is reported.
    QString errorString() const override { return error_.isEmpty() ? stream_.errorString() : error_; }
    QString receipt() const override { return receipt_; }

private:
    // Records the reason for errorString and returns false, so each failing step can return
    // through it.
    bool Fail(const QString& reason)
    {
        error_ = reason;
        return false;
    }

    // The stream writes into the spool's device: the spool goes last.
    std::unique_ptr<SpoolFile> spool_;
    PdfPageStream stream_;
    CupsJobRequest request_;
    QueueFollow follow_;
    QString receipt_;
    QString error_;
};

} // namespace

std::unique_ptr<PrintDocument> OpenQueueDocument(const QPrinter& printer, const QString& name,
                                                 const QueueFollow& follow, const PrinterCalibration& calibration,
                                                 QString& error)
{
    // A refused queue yields no document, so no spool file is ever created for it.
    if (const std::optional<QString> refusal = QueueRefusal(printer.printerName())) {
        error = *refusal;
        return nullptr;
    }
    auto spool = std::make_unique<SpoolFile>();
    if (!spool->Open()) {
        error = QStringLiteral("cannot keep the pages for the printer: %1").arg(spool->errorString());
        return nullptr;
    }
    return std::make_unique<QueueDocument>(std::move(spool), printer, name, follow, calibration);
}
