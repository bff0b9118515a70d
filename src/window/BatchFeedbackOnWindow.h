#pragma once
#include "batch/BatchFeedback.h"

class WindowSurface;

// The batch pipeline's feedback shown on the window: the progress bar, the wait
// cursor, the serial field, message boxes through the window's prompts, and the layout
// page.
class BatchFeedbackOnWindow : public BatchFeedback {
public:
    explicit BatchFeedbackOnWindow(WindowSurface& window) : window_(window) {}
    ~BatchFeedbackOnWindow() override;

    void SetProgressMaximum(int64_t maximum) override;
    void SetProgress(int64_t position) override;
    void SetBusy(bool busy) override;
    void WriteSerialField(const GbkText& text) override;
    void Refuse(const QString& message, std::optional<BatchField> field) override;
    void ProcessPendingEvents() override;
    void SheetLayoutStarts() override;

private:
    WindowSurface& window_;
    int busy_ = 0;
};
