#include "LabelCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

QImage BlankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Plain pixel writes: a label has dozens of bars and a painter per bar would cost more than
// the rest of the rendering together.
void FillPixels(QImage& image, const QRect& rect, QRgb colour)
{
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty())
        return;
    uchar* bits = image.bits(); // once: scanLine() checks for sharing on every call
    const qsizetype stride = image.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + area.left(), line + area.left() + area.width(), colour);
    }
}

} // namespace

LabelCanvas::LabelCanvas() : image_(BlankImage(120, 50)) {}

void LabelCanvas::SetLeft(int left)
{
    position_.setX(left);
    Changed();
}

void LabelCanvas::Resize(int width, int height)
{
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (QSize(width, height) != size_) {
        size_ = QSize(width, height);
        QImage resized = BlankImage(width, height);
        if (!resized.isNull() && !image_.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, image_);
        }
        image_ = std::move(resized);
    }
    writePosition_ = {0, 0};
    Changed();
}

void LabelCanvas::ClearRect(const QRect& rect)
{
    FillPixels(image_, rect, qRgb(255, 255, 255));
    writePosition_ = rect.topLeft();
    Changed();
}

void LabelCanvas::FillRect(const QRect& rect)
{
    FillPixels(image_, rect, qRgb(0, 0, 0));
    Changed();
}

void LabelCanvas::WriteText(const QString& text, const QFont& font)
{
    // Resolving a font for a device is the dearest step of a label; a label run writes the
    // same caption font thousands of times.
    if (!metrics_ || metricsFont_ != font) {
        metrics_.emplace(font, &image_);
        metricsFont_ = font;
    }
    // Captions start with a run of spaces; shaping them costs as much as the text itself,
    // so step over them by their (hinted, whole-pixel) advance instead.
    qsizetype leading = 0;
    while (leading < text.size() && text[leading] == QLatin1Char(' '))
        ++leading;
    const QString ink = text.mid(leading);
    const int x = writePosition_.x() + int(leading) * metrics_->horizontalAdvance(QLatin1Char(' '));
    if (!image_.isNull() && !ink.isEmpty()) {
        QPainter painter(&image_);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setBackgroundMode(Qt::TransparentMode);
        // The text's top-left corner sits at the write position, as on the original canvas;
        // QPainter places the baseline, so move down by the ascent.
        painter.drawText(x, writePosition_.y() + metrics_->ascent(), ink);
    }
    writePosition_.setX(x + metrics_->horizontalAdvance(ink));
    Changed();
}

void LabelCanvas::Changed()
{
    if (listener_)
        listener_();
}
