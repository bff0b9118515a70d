#include "Bmp24.h"

#include <QtEndian>
#include <algorithm>

namespace {

void Put16(char* at, quint16 value) { qToLittleEndian(value, at); }
void Put32(char* at, quint32 value) { qToLittleEndian(value, at); }

} // namespace

qsizetype Bmp24FileSize(const QImage& image)
{
    return kBmpHeaderSize + Bmp24Stride(image.width()) * image.height();
}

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
    for (qsizetype y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uchar*>(h + kBmpHeaderSize + y * stride);
        auto* const rowEnd = out + stride;
        if (oneBit) {
            const uchar* in = image.constScanLine(int(height - 1 - y));
            for (qsizetype x = 0; x < width; ++x) {
                const QRgb pixel = table[(in[x >> 3] >> (7 - (x & 7))) & 1];
                *out++ = uchar(qBlue(pixel));
                *out++ = uchar(qGreen(pixel));
                *out++ = uchar(qRed(pixel));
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
