#include "CompactPicture.h"

#include <algorithm>

namespace {

// The one or two colours of a 32-bit picture, darker first; empty when there are more.
QList<QRgb> TwoColours(const QImage& picture)
{
    // QImage's accessors are calls into the library: read the bounds once.
    const int width = picture.width();
    const int height = picture.height();
    const uchar* bits = picture.constBits();
    const qsizetype stride = picture.bytesPerLine();
    QRgb first = reinterpret_cast<const QRgb*>(bits)[0];
    QRgb second = first;
    bool seenSecond = false;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            if (pixel == first || pixel == second)
                continue;
            if (seenSecond)
                return {};
            second = pixel;
            seenSecond = true;
        }
    }
    // Both entries are opaque: the 32-bit formats this handles have no alpha to keep.
    first |= 0xff000000u;
    second |= 0xff000000u;
    if (qGray(first) > qGray(second) || (qGray(first) == qGray(second) && first > second))
        std::swap(first, second);
    return {first, second};
}

} // namespace

QImage CompactPicture(const QImage& picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return picture;
    const QList<QRgb> colours = TwoColours(picture);
    if (colours.isEmpty())
        return picture;

    QImage compact(picture.size(), QImage::Format_Mono);
    if (compact.isNull())
        return picture;
    compact.setColorTable(colours);
    const QRgb second = colours[1] & 0x00ffffffu;
    const int width = picture.width();
    const int height = picture.height();
    const uchar* inBits = picture.constBits();
    const qsizetype inStride = picture.bytesPerLine();
    uchar* outBits = compact.bits(); // once: scanLine() checks for sharing on every call
    const qsizetype outStride = compact.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(inBits + y * inStride);
        uchar* out = outBits + y * outStride;
        for (int x = 0; x < width; x += 8) {
            uchar byte = 0;
            const int end = std::min(width, x + 8);
            for (int bit = x; bit < end; ++bit)
                if ((in[bit] & 0x00ffffffu) == second)
                    byte |= uchar(0x80u >> (bit - x));
            out[x / 8] = byte;
        }
        // The padding bits past the width are zero, so identical pictures compare and hash
        // equal byte for byte.
        std::fill(out + (width + 7) / 8, out + outStride, uchar(0));
    }
    return compact;
}
