#pragma once
#include "LabelDrawing.h"

#include <QImage>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Draws labels ahead of a label run on a canvas of its own, in a thread of its own, so that
// the run's thread and this one share the drawing. A label's pixels depend only on its text
// and the render settings, so a picture drawn here is the one the run would have drawn; the
// run takes it only when the row still holds the text it was drawn for.
class LabelDrawAhead {
public:
    struct Job {
        int row = 0;
        GbkText text;
    };
    // Starts drawing the jobs, in the order given (rows ascending).
    LabelDrawAhead(const LabelRenderSettings& settings, std::vector<Job> jobs);
    // Stops after the label in hand and waits for the thread.
    ~LabelDrawAhead();
    LabelDrawAhead(const LabelDrawAhead&) = delete;
    LabelDrawAhead& operator=(const LabelDrawAhead&) = delete;

    // The picture of row, waiting for it, when row is a job drawn for exactly this text.
    std::optional<QImage> Take(int row, const GbkText& text);

private:
    void Run();
    qsizetype JobIndex(int row) const;

    const LabelRenderSettings settings_;
    const std::vector<Job> jobs_;
    std::vector<QImage> pictures_;
    std::mutex mutex_;
    std::condition_variable drawn_;
    size_t drawnCount_ = 0; // guarded by mutex_
    bool stop_ = false;     // guarded by mutex_
    std::thread thread_;
};

// Whether a label run shares its drawing with a second thread: only when the machine has
// a second core to give.
bool LabelDrawingInParallel();
