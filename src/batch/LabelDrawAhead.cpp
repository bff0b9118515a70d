/*
 * Draws a run's labels on a background thread, ahead of the run. Take finds a row's job by binary
 * search and blocks until that picture is ready. The mutex guards the drawn count, the stop flag
 * and each picture's hand-over.
 */
#include "LabelDrawAhead.h"

#include "barcode/LabelCanvas.h"

#include <algorithm>

// thread_ is declared last, so the thread starts only after every member it reads has been built.
LabelDrawAhead::LabelDrawAhead(const LabelRenderSettings& settings, std::vector<Job> jobs)
    : settings_(settings), jobs_(std::move(jobs)), pictures_(jobs_.size()), thread_([this] { Run(); })
{}

LabelDrawAhead::~LabelDrawAhead()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

void LabelDrawAhead::Run()
{
    LabelCanvas canvas;
    for (size_t i = 0; i < jobs_.size(); ++i) {
        {
            std::lock_guard lock(mutex_);
            // Stop is checked only between labels, so the destructor waits at most for one label
            // to finish drawing.
            if (stop_)
                return;
        }
        DrawLabel(settings_, jobs_[i].text, canvas);
        QImage picture = CaptureLabelImage(canvas);
        {
            std::lock_guard lock(mutex_);
            pictures_[i] = std::move(picture);
            drawnCount_ = i + 1;
        }
        drawn_.notify_one();
    }
}

qsizetype LabelDrawAhead::JobIndex(int row) const
{
    const auto found = std::lower_bound(jobs_.begin(), jobs_.end(), row,
                                        [](const Job& job, int wanted) { return job.row < wanted; });
    // This search needs jobs_ sorted by row; a row that is not a job gives -1.
    return found != jobs_.end() && found->row == row ? found - jobs_.begin() : -1;
}

std::optional<QImage> LabelDrawAhead::Take(int row, const GbkText& text)
{
    const qsizetype index = JobIndex(row);
    // When the row's text has changed, the call returns at once without waiting, and the caller
    // draws the label itself.
    if (index < 0 || jobs_[size_t(index)].text != text)
        return std::nullopt;
    std::unique_lock lock(mutex_);
    drawn_.wait(lock, [this, index] { return drawnCount_ > size_t(index); });
    return std::move(pictures_[size_t(index)]);
}

// hardware_concurrency returns 0 when the core count is unknown, which counts as no second core.
bool LabelDrawingInParallel() { return std::thread::hardware_concurrency() > 1; }
