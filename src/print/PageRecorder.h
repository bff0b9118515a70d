#pragma once
#include "SharedPictures.h"
#include "gdi/RecordingDeviceContext.h"

#include <memory>
#include <vector>

// The device a print job draws on: it has the printer's caps, and keeps each page as a
// recording, so that the pages reach the printer only when the whole document was drawn.
// Identical pictures are handed on as one QImage (see SharedPictures).
class PageRecorder : public DeviceContext {
public:
    explicit PageRecorder(const DeviceCaps& caps) : DeviceContext(caps) {}

    // Drawing before the first StartPage goes to a page of its own that is never sent.
    void StartPage();
    const RecordingDeviceContext& CurrentPage() const { return *pages_.back(); }
    int PageCount() const { return int(pages_.size()); }
    int DistinctPictureCount() const { return pictures_.DistinctCount(); }

    void DrawFill(const GRect& deviceRect, const QColor& color) override;
    void DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin,
                         double scaleX, double scaleY) override;
    void DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels) override;
    void DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags,
                    const QFont& font, const QColor& color, bool cellRoutine) override;
    void DrawPicture(const GRect& deviceTarget, const QImage& picture,
                     const QRect& source) override;

private:
    RecordingDeviceContext& Page();

    std::vector<std::unique_ptr<RecordingDeviceContext>> pages_;
    SharedPictures pictures_;
};
