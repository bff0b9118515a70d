#include "CupsJob.h"

#include "CupsConnection.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// Large enough that a PDF of many megabytes is a few hundred writes, small enough to
// stay out of the way of memory.
constexpr qint64 kChunkSize = 64 * 1024;
constexpr std::chrono::milliseconds kUntilTakenLimit{120000};

// Reads the next chunk of the document: the bytes read, 0 at its end, -1 with the reason.
using ReadChunk = std::function<qint64(char* buffer, qint64 size, QString& error)>;

class JobOptions {
public:
    explicit JobOptions(const CupsJobOptions& options)
    {
        // Later options replace earlier ones of the same name, as on lp's command line.
        for (const CupsJobOption& option : options)
            count_ = cupsAddOption(option.name.toUtf8().constData(), option.value.toUtf8().constData(), count_,
                                   &options_);
    }
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

CupsJobResult Failure(CupsJobResult result, const QString& reason)
{
    result.ok = false;
    result.reason = reason;
    return result;
}

// Cancels a job the submission could not finish; what it says on failing is dropped,
// because the reason the caller hears is why the submission failed.
void Withdraw(const QString& queue, int jobId) { CancelCupsJob(queue, jobId); }

CupsJobResult Submit(const CupsJobRequest& request, const ReadChunk& read)
{
    CupsJobResult result;
    const QString queue = CupsQueueName(request.queue);
    const QByteArray name = queue.toUtf8();
    const QByteArray title = request.title.toUtf8();

    // The first chunk is read before a job exists, so that an unreadable or empty
    // document never leaves a job behind.
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    QString readError;
    qint64 length = read(buffer.data(), kChunkSize, readError);
    if (length < 0)
        return Failure(result, QStringLiteral("cannot read the PDF: %1").arg(readError));
    if (length == 0)
        return Failure(result, QStringLiteral("the PDF to print is empty"));

    QString reason;
    CupsHttp http = ConnectToCups(reason);
    if (!http)
        return Failure(result, QStringLiteral("CUPS is not running: %1").arg(reason));

    const JobOptions options(request.options);
    result.jobId = cupsCreateJob(http.get(), name.constData(), title.constData(), options.count(), options.options());
    if (result.jobId <= 0) {
        result.jobId = 0;
        const QString why = CupsLastError();
        // The printer's own state says it better than the refused request does.
        if (const std::optional<QString> refusal = PrinterRefusal(http.get(), queue))
            return Failure(result, *refusal);
        return Failure(result, QStringLiteral("the printer %1 did not take the job: %2").arg(queue, why));
    }
    result.jobName = CupsJobName(queue, result.jobId);

    if (cupsStartDocument(http.get(), name.constData(), result.jobId, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE) {
        const QString why = CupsLastError();
        http.reset();
        Withdraw(queue, result.jobId);
        return Failure(result, QStringLiteral("cannot send job %1 to CUPS: %2").arg(result.jobName, why));
    }
    while (length > 0) {
        if (cupsWriteRequestData(http.get(), buffer.constData(), size_t(length)) != HTTP_STATUS_CONTINUE)
            break;
        length = read(buffer.data(), kChunkSize, readError);
        if (length < 0) {
            // Finishing the document would queue the part sent as if it were all of it:
            // the connection is dropped instead, which makes CUPS discard the document.
            http.reset();
            Withdraw(queue, result.jobId);
            return Failure(result, QStringLiteral("cannot read the PDF: %1").arg(readError));
        }
    }
    // After a refused write the answer to the request says why CUPS stopped reading.
    if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE || length > 0) {
        const QString why = CupsLastError();
        http.reset();
        Withdraw(queue, result.jobId);
        return Failure(result, QStringLiteral("CUPS did not take job %1: %2").arg(result.jobName, why));
    }
    result.ok = true;
    result.state = CupsJobState::Pending;
    return result;
}

std::optional<CupsJobProgress> QueryJob(http_t* http, int jobId, QString& reason)
{
    static const char* const kAttributes[] = {"job-state", "job-state-reasons", "job-printer-state-message",
                                              "job-impressions-completed", "job-media-sheets-completed"};
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", jobId);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kAttributes)),
                  nullptr, kAttributes);
    const CupsIpp response(cupsDoRequest(http, request, "/"));
    if (!response || CupsLastCallFailed()) {
        reason = CupsLastError();
        return std::nullopt;
    }
    CupsJobProgress progress;
    if (ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM)) {
        const int value = ippGetInteger(state, 0);
        if (value >= IPP_JSTATE_PENDING && value <= IPP_JSTATE_COMPLETED)
            progress.state = CupsJobState(value);
    }
    ipp_attribute_t* reasons = ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        const QString word = QString::fromUtf8(ippGetString(reasons, i, nullptr));
        if (!word.isEmpty() && word != QLatin1String("none"))
            progress.reasons.append(word);
    }
    if (ipp_attribute_t* message = ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT))
        progress.message = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    // Impressions are pages; a driver that counts only sheets still says something.
    for (const char* counter : {"job-impressions-completed", "job-media-sheets-completed"}) {
        ipp_attribute_t* count = ippFindAttribute(response.get(), counter, IPP_TAG_INTEGER);
        if (count && ippGetInteger(count, 0) > 0) {
            progress.pages = ippGetInteger(count, 0);
            break;
        }
    }
    return progress;
}

// The job-state-reasons an operator may meet at the end of a job, in words; keywords
// that only say the job was under way say nothing about why it ended.
QString ReasonWords(const QString& keyword)
{
    static const struct {
        const char* keyword;
        const char* words;
    } kWords[] = {
        {"job-printing", nullptr},
        {"job-queued", nullptr},
        {"job-incoming", nullptr},
        {"processing-to-stop-point", nullptr},
        {"job-canceled-by-user", "by its user"},
        {"job-canceled-by-operator", "by an operator"},
        {"job-canceled-at-device", "at the printer"},
        {"aborted-by-system", "by CUPS"},
        {"job-aborted-by-system", "by CUPS"},
        {"job-completed-with-errors", "printed with errors"},
        {"document-format-error", "the printer could not read the document"},
        {"document-unprintable-error", "the document cannot be printed"},
        {"job-held-for-authentication", "waiting for a password"},
        {"cups-held-for-authentication", "waiting for a password"},
        {"job-hold-until-specified", "held until the time asked for"},
        {"printer-stopped", "the printer is stopped"},
    };
    for (const auto& known : kWords) {
        if (keyword == QLatin1String(known.keyword))
            return known.words ? QString::fromLatin1(known.words) : QString();
    }
    return keyword;
}

QString JobWords(const CupsJobProgress& progress)
{
    if (!progress.message.isEmpty())
        return progress.message;
    QStringList words;
    for (const QString& keyword : progress.reasons) {
        const QString word = ReasonWords(keyword);
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words.join(QStringLiteral(", "));
}

QString WithWords(const QString& what, const QString& words)
{
    if (words.isEmpty())
        return what;
    // "was cancelled by its user", "was cancelled at the printer"
    if (words.startsWith(QLatin1String("by ")) || words.startsWith(QLatin1String("at ")))
        return QStringLiteral("%1 %2").arg(what, words);
    return QStringLiteral("%1: %2").arg(what, words);
}

QString Seconds(std::chrono::milliseconds span)
{
    return QString::number(double(span.count()) / 1000.0, 'g', 4) + QStringLiteral(" s");
}

} // namespace

QString CupsJobName(const QString& queue, int jobId)
{
    return QStringLiteral("%1-%2").arg(CupsQueueName(queue)).arg(jobId);
}

CupsJobResult SubmitPdfJob(const CupsJobRequest& request, QIODevice& pdf)
{
    if (!pdf.isOpen() || !pdf.isReadable())
        return Failure({}, QStringLiteral("cannot read the PDF: it is not open for reading"));
    if (!pdf.isSequential() && !pdf.seek(0))
        return Failure({}, QStringLiteral("cannot read the PDF: %1").arg(pdf.errorString()));
    return Submit(request, [&pdf](char* buffer, qint64 size, QString& error) {
        const qint64 length = pdf.read(buffer, size);
        if (length < 0)
            error = pdf.errorString();
        return length;
    });
}

CupsJobResult SubmitPdfJob(const CupsJobRequest& request, int pdfFd)
{
    off_t offset = 0;
    return Submit(request, [pdfFd, &offset](char* buffer, qint64 size, QString& error) -> qint64 {
        for (;;) {
            const ssize_t length = ::pread(pdfFd, buffer, size_t(size), offset);
            if (length >= 0) {
                offset += length;
                return length;
            }
            if (errno != EINTR) {
                error = QString::fromLocal8Bit(std::strerror(errno));
                return -1;
            }
        }
    });
}

// How a followed job ends, state by state (IPP job-state):
//  - completed: CUPS sent all of it to the printer. Success in both modes; what the
//    printer does with the paper afterwards CUPS cannot tell.
//  - processing: taken, which ends UntilTaken; UntilDone goes on and reports the pages.
//  - pending: waiting its turn. Behind other jobs that is normal, but on a stopped
//    printer it waits for someone who may never come, and nobody would tell the
//    operator; so while pending the printer is asked too, and a stopped printer fails
//    the job with the printer's reason. A job sent back to pending after a failed try
//    (ErrorPolicy retry-job) keeps waiting: CUPS tries again and aborts it in the end.
//  - held: waits to be released. A hold the job asked for (job-hold-until, the print
//    dialog's scheduled printing) is what the operator wanted: taken, and UntilDone waits
//    on. Any other hold (for authentication, by an administrator) fails.
//  - processing-stopped: a filter or the printer failed and CUPS keeps the job until
//    someone restarts it: a failure with CUPS's message.
//  - cancelled, aborted: nothing more will print: a failure.
// A failure while CUPS still keeps the job cancels it (FollowLimits::cancelOnFailure):
// the operator who is told the job failed prints again, and a stopped printer released
// later must not print the labels a second time.
CupsJobResult FollowJob(const QString& queue, int jobId, FollowMode mode,
                        const std::function<void(const CupsJobProgress&)>& progress, const FollowLimits& limits)
{
    CupsJobResult result;
    const QString name = CupsQueueName(queue);
    result.jobId = jobId;
    result.jobName = CupsJobName(name, jobId);
    const std::chrono::milliseconds limit = limits.limit.count() > 0
                                                ? limits.limit
                                                : (mode == FollowMode::UntilTaken ? kUntilTakenLimit
                                                                                  : std::chrono::milliseconds(0));
    const std::chrono::milliseconds interval = std::max(limits.interval, std::chrono::milliseconds(1));

    QString reason;
    const CupsHttp http = ConnectToCups(reason);
    if (!http)
        return Failure(result, QStringLiteral("CUPS is not running: %1").arg(reason));

    const auto failAlive = [&](const QString& why) {
        QString words = why;
        if (limits.cancelOnFailure && CancelCupsJob(name, jobId))
            words += QStringLiteral("; the job was cancelled");
        return Failure(result, words);
    };

    QElapsedTimer clock;
    clock.start();
    std::optional<CupsJobProgress> last;
    for (;;) {
        const std::optional<CupsJobProgress> seen = QueryJob(http.get(), jobId, reason);
        if (!seen)
            return Failure(result, QStringLiteral("lost track of job %1: %2").arg(result.jobName, reason));
        if (progress && (!last || *seen != *last))
            progress(*seen);
        last = seen;
        result.state = seen->state;
        result.pages = seen->pages;
        const QString words = JobWords(*seen);

        switch (seen->state) {
        case CupsJobState::Completed: result.ok = true; return result;
        case CupsJobState::Processing:
            if (mode == FollowMode::UntilTaken) {
                result.ok = true;
                return result;
            }
            break;
        case CupsJobState::Pending: {
            const std::optional<CupsPrinterStatus> printer = QueryPrinter(http.get(), name, reason);
            if (!printer)
                return Failure(result, QStringLiteral("lost track of job %1: %2").arg(result.jobName, reason));
            if (printer->stopped)
                return failAlive(
                    WithWords(QStringLiteral("the printer %1 is stopped").arg(name), PrinterStateWords(*printer)));
            break;
        }
        case CupsJobState::Held:
            if (!seen->reasons.contains(QLatin1String("job-hold-until-specified")))
                return failAlive(WithWords(QStringLiteral("job %1 is held").arg(result.jobName), words));
            if (mode == FollowMode::UntilTaken) {
                result.ok = true;
                return result;
            }
            break;
        case CupsJobState::Stopped:
            // CUPS keeps its reason for a device it cannot open to its error log.
            return failAlive(
                WithWords(QStringLiteral("job %1 was stopped").arg(result.jobName),
                          words.isEmpty() ? QStringLiteral("CUPS gives no reason (its error_log may)") : words));
        case CupsJobState::Cancelled:
            return Failure(result, WithWords(QStringLiteral("job %1 was cancelled").arg(result.jobName), words));
        case CupsJobState::Aborted:
            return Failure(result, WithWords(QStringLiteral("job %1 was aborted").arg(result.jobName), words));
        case CupsJobState::Unknown:
            return Failure(result, QStringLiteral("CUPS does not say what became of job %1").arg(result.jobName));
        }

        if (limit.count() > 0 && clock.elapsed() >= limit.count()) {
            const QString what = mode == FollowMode::UntilTaken
                                     ? QStringLiteral("CUPS has not started job %1 within %2")
                                     : QStringLiteral("job %1 is not done after %2");
            return failAlive(WithWords(what.arg(result.jobName, Seconds(limit)), words));
        }
        std::this_thread::sleep_for(interval);
    }
}

bool CancelCupsJob(const QString& queue, int jobId, QString* reason)
{
    QString why;
    const CupsHttp http = ConnectToCups(why);
    if (http
        && cupsCancelJob2(http.get(), CupsQueueName(queue).toUtf8().constData(), jobId, 0)
               <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return true;
    if (http)
        why = CupsLastError();
    if (reason)
        *reason = why;
    return false;
}
