#include "CompactPicture.h"

#include <algorithm>

namespace {

constexpr QRgb kRgbMask = 0x00ffffffu;

// Whether a comes before b in a colour table: the darker first, so that black and white
// give exactly {black, white}.
bool DarkerFirst(QRgb a, QRgb b) { return qGray(a) < qGray(b) || (qGray(a) == qGray(b) && a < b); }

} // namespace

QImage CompactPicture(const QImage& picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return picture;
    // QImage's accessors are calls into the library: read the bounds and rows once.
    const int width = picture.width();
    const int height = picture.height();
    const uchar* inBits = picture.constBits();
    const qsizetype inStride = picture.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(inBits + y * inStride); };

    // The two colours: the first pixel's and the first other one met (the same when the
    // picture has one colour).
    const QRgb first = row(0)[0] & kRgbMask;
    QRgb other = first;
    for (int y = 0; y < height && other == first; ++y)
        for (int x = 0; x < width; ++x)
            if ((row(y)[x] & kRgbMask) != first) {
                other = row(y)[x] & kRgbMask;
                break;
            }
    const QRgb dark = DarkerFirst(first, other) ? first : other;
    const QRgb light = dark == first ? other : first;

    QImage compact(picture.size(), QImage::Format_Mono);
    if (compact.isNull())
        return picture;
    compact.setColorTable({dark | 0xff000000u, light | 0xff000000u});
    uchar* outBits = compact.bits(); // once: scanLine() checks for sharing on every call
    const qsizetype outStride = compact.bytesPerLine();
    // One pass without branches on the pixels (a label is mostly alternating bars), eight
    // pixels to a byte, the first pixel in the highest bit.
    unsigned third = 0;
    const auto pack = [&third, dark, light](const QRgb* in, int count) {
        unsigned byte = 0;
        for (int k = 0; k < count; ++k) {
            const QRgb pixel = in[k] & kRgbMask;
            byte = (byte << 1) | unsigned(pixel == light);
            third |= unsigned(pixel != light) & unsigned(pixel != dark);
        }
        return uchar(byte << (8 - count));
    };
    for (int y = 0; y < height; ++y) {
        const QRgb* in = row(y);
        uchar* out = outBits + y * outStride;
        int x = 0;
        for (; x + 8 <= width; x += 8)
            out[x / 8] = pack(in + x, 8);
        if (x < width)
            out[x / 8] = pack(in + x, width - x);
        // The padding bits past the width are zero, so identical pictures compare and hash
        // equal byte for byte.
        std::fill(out + (width + 7) / 8, out + outStride, uchar(0));
        if (third)
            return picture;
    }
    return compact;
}
