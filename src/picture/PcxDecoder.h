#pragma once
#include <QByteArray>
#include <QImage>

// PCX (ZSoft Paintbrush) files, which Qt 6 cannot read: 1-bit images of 1 to 4 planes,
// 2-, 4- and 8-bit single-plane images with their palettes, and 24-bit (3 planes) or
// 32-bit (4 planes, the fourth ignored) true-colour images, run-length coded or plain.
// Damaged or truncated files and files over the picture limits give a null image.

// True when the first bytes carry a PCX header we can decode.
bool LooksLikePcx(const QByteArray& bytes);

QImage DecodePcx(const QByteArray& bytes);
