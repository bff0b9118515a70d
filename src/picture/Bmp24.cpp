#include "Bmp24.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void Put16(char* at, quint16 value) { qToLittleEndian(value, at); }
void Put32(char* at, quint32 value) { qToLittleEndian(value, at); }

} // namespace

qsizetype Bmp24FileSize(const QImage& image) { return kBmpHeaderSize + Bmp24Stride(image.width()) * image.height(); }

QByteArray EncodeBmp24(const QImage& source)
{
    // One-bit pictures are read through their colour table as they are: converting them
    // first would make a 32-bit copy of every label a file is written from.
    const bool oneBit = source.format() == QImage::Format_Mono && source.colorCount() == 2;
    const QImage image = source.format() == QImage::Format_RGB32 || oneBit
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const qsizetype width = image.width();
    const qsizetype height = image.height();
    const qsizetype stride = Bmp24Stride(width);
    const qsizetype imageSize = stride * height;

    QByteArray bytes(kBmpHeaderSize + imageSize, Qt::Uninitialized);
    char* h = bytes.data();
    std::fill(h, h + kBmpHeaderSize, '\0');
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, quint32(bytes.size()));
    Put32(h + 10, kBmpHeaderSize);
    Put32(h + 14, 40);
    Put32(h + 18, quint32(width));
    Put32(h + 22, quint32(height));
    Put16(h + 26, 1);
    Put16(h + 28, 24);
    Put32(h + 34, quint32(imageSize));

    const QList<QRgb> table = oneBit ? image.colorTable() : QList<QRgb>();
    // The 24 bytes of the eight pixels of each byte a one-bit row can hold: an export writes
    // thousands of labels, and a byte's pixels copied at once take a fraction of the time
    // of looking each pixel up.
    std::vector<uchar> eights;
    if (oneBit) {
        eights.resize(256 * 24);
        for (int byte = 0; byte < 256; ++byte)
            for (int bit = 0; bit < 8; ++bit) {
                const QRgb pixel = table[(byte >> (7 - bit)) & 1];
                uchar* at = &eights[size_t(byte * 24 + bit * 3)];
                at[0] = uchar(qBlue(pixel));
                at[1] = uchar(qGreen(pixel));
                at[2] = uchar(qRed(pixel));
            }
    }
    for (qsizetype y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uchar*>(h + kBmpHeaderSize + y * stride);
        auto* const rowEnd = out + stride;
        if (oneBit) {
            const uchar* in = image.constScanLine(int(height - 1 - y));
            const qsizetype whole = width / 8;
            for (qsizetype i = 0; i < whole; ++i, out += 24)
                std::memcpy(out, &eights[size_t(in[i]) * 24], 24);
            if (const qsizetype rest = width % 8; rest > 0) {
                std::memcpy(out, &eights[size_t(in[whole]) * 24], size_t(rest * 3));
                out += rest * 3;
            }
        } else {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(height - 1 - y)));
            for (qsizetype x = 0; x < width; ++x) {
                const QRgb pixel = in[x];
                *out++ = uchar(qBlue(pixel));
                *out++ = uchar(qGreen(pixel));
                *out++ = uchar(qRed(pixel));
            }
        }
        std::fill(out, rowEnd, uchar(0)); // the row's padding
    }
    return bytes;
}
