#pragma once
#include "text/GbkText.h"

#include <QString>
#include <cstdint>
#include <optional>

// The batch panel's input fields a refusal can point at.
enum class BatchField { Serial, RowCount, Copies };

// What the batch pipeline tells whoever drives it: the window shows it on its controls,
// the command line mostly ignores it. Every call has a do-nothing default.
class BatchFeedback {
public:
    virtual ~BatchFeedback() = default;

    // "进度条": its maximum, then positions as the run goes.
    virtual void SetProgressMaximum(int64_t /*maximum*/) {}
    virtual void SetProgress(int64_t /*position*/) {}

    // A long run starts (true) or ends (false): the wait cursor.
    virtual void SetBusy(bool /*busy*/) {}

    // The serial field takes the next serial. The window writes its box, which raises the
    // box's change event and so redraws the preview.
    virtual void WriteSerialField(const GbkText& /*text*/) {}

    // The run was refused before it changed anything: tell the operator, and give the
    // field the keyboard focus when there is one.
    virtual void Refuse(const QString& /*message*/, std::optional<BatchField> /*field*/) {}

    // Called after each label has been captured, so that the window can repaint.
    virtual void ProcessPendingEvents() {}

    // The label sheet is about to be rebuilt: the window shows its page.
    virtual void SheetLayoutStarts() {}
};
