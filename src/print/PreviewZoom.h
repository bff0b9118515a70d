#pragma once
#include <QSize>

// The preview's zoom is in thousandths: 1000 shows the paper at the display's nominal
// metric size.
namespace PreviewZoom {

inline constexpr int kInitial = 1000;
inline constexpr int kMinimum = 300;
inline constexpr int kMaximum = 3000;
inline constexpr int kStep = 300; // 放大 and 缩小

// A zoom step stays within 300..3000, also from a fitted zoom beyond that range.
int Stepped(int zoom, int amount);

enum class FitMode { Width, Height };
// The zoom at which the paper with 5 mm of desk around it (paperAndDeskPixels: its size
// in pixels at zoom 1000) fills the client area in one direction. A fit may exceed the
// stepping range upwards, never downwards.
int Fitted(QSize paperAndDeskPixels, QSize clientPixels, FitMode mode);

} // namespace PreviewZoom
