#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

// How the bars are read: Full ASCII (pairs such as "+A" read as "a") and a trailing check
// character (checked and dropped). Both off: the 43 characters as they stand, which is
// what our labels encode.
struct Code39ReadOptions {
    bool fullAscii = false;
    bool checkChar = false;
};

struct FoundCode39 {
    QByteArray text;
    QRect box; // in picture pixels
};

// Every Code 39 symbol found in the picture, identical ones included, in reading order
// (top to bottom, then left to right); empty when there is none. Never throws. The
// picture is read in place when the decoder takes its format (8-bit grey, 24-bit and
// opaque 32-bit colour); other formats, one bit a pixel among them, are converted first.
std::vector<FoundCode39> ReadCode39(const QImage& picture, const Code39ReadOptions& options = {});

// The first Code 39 symbol found, for a picture drawn to hold one (a label): much quicker
// than ReadCode39, which searches the rest of the picture for more. Nothing when none is
// found.
std::optional<FoundCode39> ReadOneCode39(const QImage& picture, const Code39ReadOptions& options = {});
