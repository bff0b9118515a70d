#pragma once
#include <cstdint>

// Coordinates worked out in 64 bits come back into an int clamped to a limit well inside
// the int range: a damaged table file may ask for sizes whose sums overflow, and the room
// left above the limit keeps sums of a few clamped values from wrapping round. The device
// context keeps its coordinates within +-kCoordinateLimit.
inline constexpr int64_t kCoordinateLimit = int64_t(1) << 29;

// Page sizes in table units stay within half of it: a page adds margins and heading sizes
// to them, then the device context scales the sum.
inline constexpr int64_t kPageUnitsLimit = kCoordinateLimit / 2;

// Positions on the screen or a page that are only compared and drawn, never summed again,
// may go twice as far.
inline constexpr int64_t kFarCoordinateLimit = kCoordinateLimit * 2;
