#pragma once
#include "gdi/DeviceContext.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

class RecordingDeviceContext;

// One label a page should carry: where the job drew it, in device pixels, and what its bars
// must say. A print onto stock knows the text; a table's cell knows only its picture, whose
// own bars then say what the page must say.
struct PageLabel {
    GRect place;
    std::optional<QByteArray> text;
    QImage picture;
};

// A look at each page a job is about to send. The job hands over every page as it was
// recorded, in order; before it closes the document it asks for the verdict, and a page
// that failed ends the job with nothing sent (PrintOutcome::CheckFailed, the message as
// the reason). Checks may run beside the drawing, so a page is copied, never kept by
// reference.
class PageCheck {
public:
    virtual ~PageCheck() = default;
    virtual void CheckPage(int page, const RecordingDeviceContext& recorded, std::vector<PageLabel> labels) = 0;
    // Waits for every page handed over: the operator's message for the first page that
    // failed, nothing when all passed.
    virtual std::optional<QString> Finish() = 0;
};
