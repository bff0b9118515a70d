#include "PictureDecoder.h"

#include "PcxDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace {

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char expected : prefix)
        if (uchar(bytes[i++]) != expected)
            return false;
    return true;
}

const char* QtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Icon:
    case PictureFormat::Cursor: return "ico"; // Qt's icon reader takes cursors too
    case PictureFormat::Gif: return "gif";
    case PictureFormat::None:
    case PictureFormat::Pcx: break;
    }
    return nullptr;
}

// Qt's GIF reader hands a cut-off picture back as RGB32 with the rows it never reached
// left at zero, alpha byte included. RGB32 promises an alpha byte of 0xFF: a conversion or
// a blit that trusts it would turn those pixels transparent, so the promise is kept here.
QImage WithOpaqueAlphaBytes(QImage image)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0xFF) {
                // Only a picture that breaks the promise is copied and mended.
                for (int my = y; my < image.height(); ++my) {
                    auto* mended = reinterpret_cast<QRgb*>(image.scanLine(my));
                    for (int mx = 0; mx < image.width(); ++mx)
                        mended[mx] |= 0xFF000000u;
                }
                return image;
            }
        }
    }
    return image;
}

// Icons and GIFs may be transparent; a cell shows them on white paper, and a bitmap file
// written back has no alpha channel to keep them in.
QImage ToOpaqueRgb32(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return WithOpaqueAlphaBytes(image.convertToFormat(QImage::Format_RGB32));
    QImage opaque(image.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return {};
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    return opaque;
}

// Qt's bitmap reader shows a cut file as far as it goes; a label picture cut short is a
// damaged file, so uncompressed bitmaps must hold every pixel row they declare.
bool BitmapPixelsComplete(const QByteArray& bytes)
{
    constexpr qsizetype kFileHeader = 14;
    if (bytes.size() < kFileHeader + 12)
        return false;
    const char* b = bytes.constData();
    const qint64 pixelsAt = qFromLittleEndian<quint32>(b + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(b + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    if (infoSize == 12) { // OS/2 core header
        width = qFromLittleEndian<quint16>(b + 18);
        height = qFromLittleEndian<quint16>(b + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(b + 24);
    } else {
        if (infoSize < 40 || bytes.size() < kFileHeader + 40)
            return false;
        width = qFromLittleEndian<qint32>(b + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(b + 22)));
        bitsPerPixel = qFromLittleEndian<quint16>(b + 28);
        compression = qFromLittleEndian<quint32>(b + 30);
    }
    if (pixelsAt > bytes.size() || !PictureSizeAllowed(width, height))
        return false;
    constexpr quint32 kRgb = 0;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
        return true; // run-length coded: only the reader knows where the data ends
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelsAt + stride * height <= bytes.size();
}

// Qt's GIF reader, like its bitmap reader, shows a cut file as far as it goes, and makes a
// picture of the declared screen size even from a file that holds no image at all (25
// bytes can declare 9216 x 1281 pixels). A GIF must hold at least one image whose data
// blocks all arrive, and carry something; what they decode to is the reader's business.
bool GifHoldsACompleteImage(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    constexpr qsizetype kScreenDescriptorEnd = 13;
    if (size < kScreenDescriptorEnd)
        return false;
    auto colourTableBytes = [](uchar flags) { return (flags & 0x80) ? qsizetype(3) << ((flags & 7) + 1) : 0; };
    qsizetype at = kScreenDescriptorEnd + colourTableBytes(p[10]);
    // Sub-blocks: a length byte, that many bytes, ..., a zero length. The bytes they
    // carry; -1 when the file ends first.
    auto skipSubBlocks = [&]() -> qsizetype {
        qsizetype carried = 0;
        while (at < size) {
            const uchar length = p[at++];
            if (length == 0)
                return at <= size ? carried : -1;
            at += length;
            carried += length;
        }
        return -1;
    };
    constexpr uchar kExtension = 0x21;
    constexpr uchar kImage = 0x2C;
    while (at < size) {
        const uchar block = p[at++];
        if (block == kExtension) {
            ++at; // the extension's label
            if (skipSubBlocks() < 0)
                return false;
        } else if (block == kImage) {
            constexpr qsizetype kImageDescriptor = 9;
            if (at + kImageDescriptor > size)
                return false;
            at += kImageDescriptor + colourTableBytes(p[at + 8]);
            ++at; // the LZW minimum code size
            return skipSubBlocks() > 0;
        } else {
            return false; // the trailer before any image, or no block at all
        }
    }
    return false;
}

QImage DecodeWithQt(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // The program draws pictures as they are stored; it never turned photos upright.
    reader.setAutoTransform(false);
    // The header's size decides before a single pixel buffer is allocated.
    const QSize declared = reader.size();
    if (declared.isValid() && !PictureSizeAllowed(declared.width(), declared.height()))
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (!PictureSizeAllowed(image.width(), image.height()))
        return {};
    return ToOpaqueRgb32(image);
}

} // namespace

PictureFormat SniffPictureFormat(const QByteArray& bytes)
{
    if (bytes.size() < 6)
        return PictureFormat::None;
    if (StartsWith(bytes, {'B', 'M'}))
        return PictureFormat::Bmp;
    if (StartsWith(bytes, {0xFF, 0xD8}))
        return PictureFormat::Jpeg;
    if (StartsWith(bytes, {0, 0, 1, 0}))
        return PictureFormat::Icon;
    if (StartsWith(bytes, {0, 0, 2, 0}))
        return PictureFormat::Cursor;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return PictureFormat::Gif;
    if (LooksLikePcx(bytes))
        return PictureFormat::Pcx;
    return PictureFormat::None;
}

QImage DecodePicture(const QByteArray& bytes)
{
    const PictureFormat format = SniffPictureFormat(bytes);
    if (format == PictureFormat::None)
        return {};
    if (format == PictureFormat::Pcx) {
        const QImage image = DecodePcx(bytes);
        return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    }
    if (format == PictureFormat::Bmp && !BitmapPixelsComplete(bytes))
        return {};
    if (format == PictureFormat::Gif && !GifHoldsACompleteImage(bytes))
        return {};
    return DecodeWithQt(bytes, QtFormatName(format));
}

QImage DecodePictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (!file.isSequential() && file.size() > kMaxPictureFileBytes)
        return {};
    // A device or a pipe reports no size and could stream for ever, so the limit is also
    // kept while reading, chunk by chunk.
    QByteArray bytes;
    constexpr qint64 kChunk = 1 << 20;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        if (bytes.size() + chunk.size() > kMaxPictureFileBytes)
            return {};
        bytes.append(chunk);
    }
    return DecodePicture(bytes);
}
