#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

// The drawing canvas of the preview ("条型码"): an off-screen RGB picture of exactly the
// canvas size, a write position for text, and the canvas's place in its frame. Knows no
// widget; the window mirrors it through the change listener.
class LabelCanvas {
public:
    static constexpr int kMaxSide = 32627;

    // The designed canvas: 120 x 50 at (237, 54) in its frame, all white.
    LabelCanvas();

    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QSize size() const { return size_; }
    // Null when a side is 0.
    const QImage& image() const { return image_; }

    // Position in the frame's client coordinates.
    QPoint position() const { return position_; }
    void SetLeft(int left);

    QPoint writePosition() const { return writePosition_; }

    // New size, each side clamped to 0..kMaxSide: the old content stays in the top-left
    // corner, the rest is background, and the write position returns to (0, 0).
    void Resize(int width, int height);
    // Background colour; the write position moves to the rectangle's top-left corner.
    void ClearRect(const QRect& rect);
    // Solid black, right and bottom edges excluded, cut at the canvas edges.
    void FillRect(const QRect& rect);
    // Black text with its top-left corner at the write position, transparent background,
    // cut at the canvas edges; the write position moves right by the text's width.
    void WriteText(const QString& text, const QFont& font);

    // Called after every change of content, size or position.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void Changed();

    QSize size_{120, 50};
    QImage image_;
    QPoint position_{237, 54};
    QPoint writePosition_{0, 0};
    std::function<void()> listener_;
    QFont metricsFont_;
    std::optional<QFontMetrics> metrics_;
};
