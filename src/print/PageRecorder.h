#pragma once
#include "SharedPictures.h"
#include "gdi/RecordingDeviceContext.h"

#include <memory>

// The device a print job draws on: it has the printer's caps, and keeps the page being
// drawn as a recording until the next one starts, so that a page the drawing fails on
// never reaches the document. Only one page is ever held. Identical pictures are handed
// on as one QImage over the whole document (see SharedPictures), so that the PDF writer,
// which stores a picture once per QImage, stores a label drawn on many pages once.
class PageRecorder : public DeviceContext {
public:
    explicit PageRecorder(const DeviceCaps& caps) : DeviceContext(caps) {}

    // Drawing before the first StartPage goes to a page of its own that is never sent.
    // Starting a page lets go of the one before.
    void StartPage();
    const RecordingDeviceContext& CurrentPage() const { return *page_; }
    int PageCount() const { return pagesStarted_; }
    int DistinctPictureCount() const { return pictures_.DistinctCount(); }

    void DrawFill(const GRect& deviceRect, const QColor& color) override;
    void DrawFills(const std::vector<GRect>& deviceRects, const QColor& color) override;
    void DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin, double scaleX,
                         double scaleY) override;
    void DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels) override;
    void DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                    const QColor& color, bool cellRoutine) override;
    void DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source) override;

private:
    RecordingDeviceContext& Page();

    std::unique_ptr<RecordingDeviceContext> page_;
    int pagesStarted_ = 0;
    SharedPictures pictures_;
};
