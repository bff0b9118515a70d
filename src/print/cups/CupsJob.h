#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

class QIODevice;

// One job option as lp -o takes it: "copies" "2", "media" "A4", or a printer's own
// option from its PPD ("Resolution" "300dpi").
struct CupsJobOption {
    QString name;
    QString value;
    bool operator==(const CupsJobOption&) const = default;
};
using CupsJobOptions = std::vector<CupsJobOption>;

struct CupsJobRequest {
    QString queue; // "labels", or "labels/instance"
    QString title; // the job's name in lpstat and the printer's queue
    CupsJobOptions options;
};

// A job's state as IPP numbers it (job-state); Unknown until CUPS has said.
enum class CupsJobState {
    Unknown = 0,
    Pending = 3,    // waiting for the printer
    Held = 4,       // pending-held: waits for someone (or a time) to release it
    Processing = 5, // CUPS is sending it to the printer
    Stopped = 6,    // processing-stopped: a filter or the printer failed; kept, not printing
    Cancelled = 7,  // cancelled by someone: nothing more is printed
    Aborted = 8,    // CUPS gave up on it
    Completed = 9,  // all of it went to the printer
};

// What CUPS says about a job while it is followed.
struct CupsJobProgress {
    CupsJobState state = CupsJobState::Unknown;
    int pages = 0;       // pages CUPS has counted as printed (0 where the driver does not count)
    QStringList reasons; // job-state-reasons keywords, "none" left out
    QString message;     // job-printer-state-message, CUPS's own words
    bool operator==(const CupsJobProgress&) const = default;
};

struct CupsJobResult {
    bool ok = false;
    int jobId = 0;                              // 0 when no job was made
    QString jobName;                            // "labels-42", as lp names it
    QString reason;                             // in English words with CUPS's own text, when !ok
    CupsJobState state = CupsJobState::Unknown; // the last state seen
    int pages = 0;                              // the last page count seen
};

// Submits a PDF as one job on the queue: Create-Job with the options, then the document
// streamed in chunks of 64 KiB, never read whole. A file or buffer is read from its
// start wherever its position stands; a descriptor (a regular file: it is read with
// pread) keeps its offset. When the document cannot be read or sent to its end, the job
// is cancelled, so a failure never leaves half a PDF queued; an empty or unreadable
// document makes no job at all. ok means CUPS holds the whole document as a job; what
// becomes of it is FollowJob's to tell.
CupsJobResult SubmitPdfJob(const CupsJobRequest& request, QIODevice& pdf);
CupsJobResult SubmitPdfJob(const CupsJobRequest& request, int pdfFd);

enum class FollowMode {
    UntilTaken, // until CUPS is printing it (processing) or has printed it (completed)
    UntilDone,  // until completed, reporting each page as CUPS counts it
};

struct FollowLimits {
    std::chrono::milliseconds interval{200};
    // How long to follow at most; zero takes the mode's default: 120 s until taken, no
    // limit until done.
    std::chrono::milliseconds limit{0};
    // A job that fails while CUPS still keeps it (held, stopped, pending on a stopped
    // printer, over the limit) is cancelled, so that a failure reported means nothing
    // comes out of the printer later, when someone releases the job or the printer.
    bool cancelOnFailure = true;
};

// Follows a job on the queue until the mode's end; see CupsJob.cpp for the states. The
// callback hears the first state seen and every change of state, pages or message.
CupsJobResult FollowJob(const QString& queue, int jobId, FollowMode mode,
                        const std::function<void(const CupsJobProgress&)>& progress = {},
                        const FollowLimits& limits = {});

// Cancels a job; false with the reason when CUPS refuses.
bool CancelCupsJob(const QString& queue, int jobId, QString* reason = nullptr);

// "labels-42" for a job on "labels" (or "labels/instance").
QString CupsJobName(const QString& queue, int jobId);
