#pragma once
#include <QByteArray>
#include <QImage>

// The one picture file format the program writes: an uncompressed 24-bit Windows bitmap
// file, bottom-up, 14-byte file header and 40-byte BITMAPINFOHEADER, pixel data at 54,
// both resolution fields 0. QImage::save cannot write zero resolutions, hence our own.
// Any picture format; one-bit pictures are read through their two-colour table.
QByteArray EncodeBmp24(const QImage& image);

// Bytes per pixel row: 3 bytes a pixel, padded with zero bytes to a multiple of 4.
constexpr qsizetype Bmp24Stride(qsizetype width) { return 4 * ((24 * width + 31) / 32); }

inline constexpr int kBmpHeaderSize = 54;

// The size of EncodeBmp24(image) without encoding it.
qsizetype Bmp24FileSize(const QImage& image);
