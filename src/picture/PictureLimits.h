#pragma once
#include <QtGlobal>

// The limits every decoder checks a picture's declared size against before it allocates
// anything: 16384 pixels a side and 32 Mi pixels in all (128 MiB as RGB32, the most Qt's
// own readers allocate), far beyond any label or screen picture, small enough that a
// forged header cannot exhaust memory. A header of their own, so that a decoder needs
// nothing else of the others.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = qint64(32) * 1024 * 1024;

constexpr bool PictureSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
           && width * height <= kMaxPicturePixels;
}
