/*
 * Builds the sample pictures shared by the picture tests. JPEG and icon come from Qt's writers
 * through a memory buffer. A cursor is an icon with one byte changed, and the tiny GIF is a fixed
 * byte array. The PCX variants are written by hand: a 128-byte header, then run-length coded scan
 * lines, plus a trailing palette for the 8-bit form. Put16 and Put32 write little-endian fields in
 * place; tests use them to forge header values in these samples.
 */
#include "PictureSamples.h"

#include <QBuffer>
#include <QtEndian>
#include <map>
#include <vector>

namespace {

// If the writer fails, the returned bytes are empty. A quality of -1 leaves Qt's default.
QByteArray Saved(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// One scan line of one plane, run-length coded as ZSoft coders do.
void AppendRle(QByteArray& out, const std::vector<uchar>& line)
{
    // A run's count sits in the low six bits of a marker byte 0xC0 | count, so runs stop at 63. A
    // single byte whose top two bits are set would be read as a marker, so it gets a count of 1.
    // For example, {5, 5, 5, 0xC1} becomes C3 05 C1 C1. Runs never cross the end of the line
    // passed in.
    size_t i = 0;
    while (i < line.size()) {
        size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63)
            ++run;
        if (run > 1 || (line[i] & 0xC0) == 0xC0)
            out.append(char(0xC0 | run));
        out.append(char(line[i]));
        i += run;
    }
}

// Only the fields set here are non-zero. xMin and yMin are zero, so the stored maxima are width -
// 1 and height - 1.
QByteArray PcxHeader(const QImage& image, int bitsPerPixel, int planes, int bytesPerLine)
{
    QByteArray header(128, '\0');
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = 1;
    header[3] = char(bitsPerPixel);
    Put16(header, 8, quint16(image.width() - 1));
    Put16(header, 10, quint16(image.height() - 1));
    Put16(header, 12, 72);
    Put16(header, 14, 72);
    header[65] = char(planes);
    Put16(header, 66, quint16(bytesPerLine));
    Put16(header, 68, 1);
    return header;
}

// Rounds a bit count up to whole 16-bit words and gives the size in bytes: 9 bits give 2, 40 give
// 6, 17 give 4.
int EvenBytes(int bits) { return ((bits + 15) / 16) * 2; }

} // namespace

// There is no bounds check, so `at` plus the field size must lie within the array.
void Put16(QByteArray& bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
void Put32(QByteArray& bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

QImage SamplePicture()
{
    // Red depends only on x and green only on y, so all 15 pixels differ. Every channel stays
    // within 0 to 255: red reaches 180 and blue falls to 80.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x + 20, 80 * y + 10, 200 - 30 * x));
    return image;
}

QByteArray AsJpeg(const QImage& image) { return Saved(image, "JPEG", 95); }

QByteArray AsIcon(const QImage& image) { return Saved(image, "ICO"); }

QByteArray AsCursor(const QImage& image)
{
    QByteArray bytes = AsIcon(image);
    // The size check leaves output too short to hold the type byte unchanged.
    if (bytes.size() >= 4)
        bytes[2] = 2;
    return bytes;
}

QByteArray TinyGif()
{
    // GIF89a, 2 x 1, global colour table of 2 entries (red, blue), LZW minimum code size 2,
    // pixel indices 0, 1.
    static const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x01, 0x00,
        0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,       // colour table
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, // image descriptor
        0x02, 0x02, 0x44, 0x0A, 0x00,                               // LZW data
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

QByteArray AsPcx24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Each row is written as three planes, red, green then blue, each one line of bytesPerLine. A
    // width of 5 gives 6 bytes, the last a zero pad.
    const int bytesPerLine = EvenBytes(image.width() * 8);
    QByteArray out = PcxHeader(image, 8, 3, bytesPerLine);
    for (int y = 0; y < image.height(); ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            std::vector<uchar> line(size_t(bytesPerLine), 0);
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                line[size_t(x)] = uchar(plane == 0 ? qRed(p) : plane == 1 ? qGreen(p) : qBlue(p));
            }
            AppendRle(out, line);
        }
    }
    return out;
}

QByteArray AsPcx8(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Colours get indices in the order they are first seen. emplace keeps the first index of a
    // repeated colour and pushes to the palette only when it is new.
    std::map<QRgb, int> index;
    std::vector<QRgb> palette;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (index.emplace(image.pixel(x, y), int(palette.size())).second)
                palette.push_back(image.pixel(x, y));
    const int bytesPerLine = EvenBytes(image.width() * 8);
    QByteArray out = PcxHeader(image, 8, 1, bytesPerLine);
    for (int y = 0; y < image.height(); ++y) {
        std::vector<uchar> line(size_t(bytesPerLine), 0);
        for (int x = 0; x < image.width(); ++x)
            line[size_t(x)] = uchar(index[image.pixel(x, y)]);
        AppendRle(out, line);
    }
    // The pixel data is followed by a 0x0C byte and 256 RGB entries; entries past the colours used
    // are black.
    out.append(char(0x0C));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    return out;
}

QByteArray AsPcxMono(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // One bit per pixel, most significant bit first. A pixel with a grey level of 128 or more sets
    // its bit, and everything darker stays 0.
    const int bytesPerLine = EvenBytes(image.width());
    QByteArray out = PcxHeader(image, 1, 1, bytesPerLine);
    for (int y = 0; y < image.height(); ++y) {
        std::vector<uchar> line(size_t(bytesPerLine), 0);
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) >= 128)
                line[size_t(x / 8)] |= uchar(0x80 >> (x % 8));
        AppendRle(out, line);
    }
    return out;
}
