#pragma once
#include "DeviceContext.h"

#include <vector>

// One drawing call as it reached the device, in device pixels, with the logical
// coordinates it came from (converted back through the mapping at the time of the call).
struct RecordedOp {
    enum class Kind { Fill, Fills, PatternFill, Line, Text, Picture };
    Kind kind = Kind::Fill;
    GRect device;             // Fill, PatternFill, Text, Picture
    std::vector<GRect> rects; // Fills
    GRect logical;
    QPoint deviceFrom; // Line
    QPoint deviceTo;
    QPoint logicalFrom;
    QPoint logicalTo;
    QColor color;        // Fill, Fills, Line, Text
    int widthPixels = 0; // Line
    QString text;        // Text
    uint32_t flags = 0;
    QFont font;
    bool cellRoutine = false;
    QImage picture; // Picture, PatternFill (shared, not copied)
    QRect source;
    QPoint brushOrigin;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// A device that draws nothing and keeps every call: tests read what a page drew, and a
// print job keeps its pages until the document ends, so an aborted job sends nothing.
class RecordingDeviceContext : public DeviceContext {
public:
    explicit RecordingDeviceContext(const DeviceCaps& caps) : DeviceContext(caps) {}

    const std::vector<RecordedOp>& Ops() const { return ops_; }
    void Clear() { ops_.clear(); }
    void Reserve(size_t ops) { ops_.reserve(ops); }
    // Sends every call, in order, to the target's device primitives.
    void ReplayOn(DeviceContext& target) const { Replay(ops_, target); }
    // The same for calls kept apart from their recording (a page copied for later).
    static void Replay(const std::vector<RecordedOp>& ops, DeviceContext& target);

    void DrawFill(const GRect& deviceRect, const QColor& color) override;
    void DrawFills(const std::vector<GRect>& deviceRects, const QColor& color) override;
    void DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin, double scaleX,
                         double scaleY) override;
    void DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels) override;
    void DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                    const QColor& color, bool cellRoutine) override;
    void DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source) override;

private:
    std::vector<RecordedOp> ops_;
};
