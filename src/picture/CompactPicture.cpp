#include "CompactPicture.h"

#include <algorithm>

namespace {

// The one or two colours of a 32-bit picture, lighter first; empty when there are more.
QList<QRgb> TwoColours(const QImage& picture)
{
    QRgb first = reinterpret_cast<const QRgb*>(picture.constScanLine(0))[0];
    QRgb second = first;
    bool seenSecond = false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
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
    if (qGray(first) < qGray(second) || (qGray(first) == qGray(second) && first < second))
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
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* out = compact.scanLine(y);
        const int width = picture.width();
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
        std::fill(out + (width + 7) / 8, out + compact.bytesPerLine(), uchar(0));
    }
    return compact;
}
