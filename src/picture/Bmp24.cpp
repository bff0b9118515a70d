#include "Bmp24.h"

#include <QtEndian>

namespace {

void Put16(char* at, quint16 value) { qToLittleEndian(value, at); }
void Put32(char* at, quint32 value) { qToLittleEndian(value, at); }

} // namespace

QByteArray EncodeBmp24(const QImage& source)
{
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const qsizetype width = image.width();
    const qsizetype height = image.height();
    const qsizetype stride = Bmp24Stride(width);
    const qsizetype imageSize = stride * height;

    QByteArray bytes(kBmpHeaderSize + imageSize, '\0');
    char* h = bytes.data();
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

    for (qsizetype y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(height - 1 - y)));
        auto* out = reinterpret_cast<uchar*>(h + kBmpHeaderSize + y * stride);
        for (qsizetype x = 0; x < width; ++x) {
            const QRgb pixel = in[x];
            *out++ = uchar(qBlue(pixel));
            *out++ = uchar(qGreen(pixel));
            *out++ = uchar(qRed(pixel));
        }
    }
    return bytes;
}
