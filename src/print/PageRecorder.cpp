#include "PageRecorder.h"

void PageRecorder::StartPage()
{
    // Pages of a job are much alike: room for as many calls as the page before made.
    const size_t calls = page_ ? page_->Ops().size() : 0;
    page_.reset(); // the page before goes first: two are never held at once
    page_ = std::make_unique<RecordingDeviceContext>(Caps());
    page_->Reserve(calls);
    ++pagesStarted_;
}

RecordingDeviceContext& PageRecorder::Page()
{
    if (!page_)
        page_ = std::make_unique<RecordingDeviceContext>(Caps());
    return *page_;
}

void PageRecorder::DrawFills(const std::vector<GRect>& deviceRects, const QColor& color)
{
    Page().DrawFills(deviceRects, color);
}

void PageRecorder::DrawFill(const GRect& deviceRect, const QColor& color) { Page().DrawFill(deviceRect, color); }

void PageRecorder::DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin, double scaleX,
                                   double scaleY)
{
    // A one-bit brush picture would be painted in the brush colour by Qt: patterns pass
    // unchanged (they are small and few).
    Page().DrawPatternFill(deviceRect, pattern, brushOrigin, scaleX, scaleY);
}

void PageRecorder::DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels)
{
    Page().DrawLine(a, b, color, widthPixels);
}

void PageRecorder::DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                              const QColor& color, bool cellRoutine)
{
    Page().DrawTextAt(text, deviceRect, flags, font, color, cellRoutine);
}

void PageRecorder::DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source)
{
    Page().DrawPicture(deviceTarget, pictures_.Share(picture), source);
}
