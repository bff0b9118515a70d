/*
 * Checks DecodePcx against files written by PictureSamples' PCX encoders and against headers built
 * by hand. It covers true colour, 8-bit palette and one-bit pictures, runs that cross line ends,
 * and 16-colour planes that take their palette from the header. It also checks that a header the
 * decoder cannot honour gives a null picture.
 */
#include "picture/PcxDecoder.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

namespace {

// Builds only the 128-byte header; the caller appends the pixel data. Width and height are stored
// as the last coordinate, so Header(8, 1, 4, 2, 4) stores 3 and 1. xMin and yMin stay zero.
QByteArray Header(int bitsPerPixel, int planes, int width, int height, int bytesPerLine)
{
    QByteArray header(128, '\0');
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = 1;
    header[3] = char(bitsPerPixel);
    Put16(header, 8, quint16(width - 1));
    Put16(header, 10, quint16(height - 1));
    header[65] = char(planes);
    Put16(header, 66, quint16(bytesPerLine));
    return header;
}

} // namespace

TEST(PcxDecoder, DecodesTrueColourPalettedAndMonochrome)
{
    const QImage sample = SamplePicture();
    EXPECT_EQ(DecodePcx(AsPcx24(sample)), sample);
    EXPECT_EQ(DecodePcx(AsPcx8(sample)), sample);

    // The one-bit encoder sets a bit when the grey level is at least 128, so only pure black and
    // white survive the round trip exactly.
    QImage chequer(9, 2, QImage::Format_RGB32); // nine pixels: two bytes per line
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            chequer.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    EXPECT_EQ(DecodePcx(AsPcxMono(chequer)), chequer);
}

TEST(PcxDecoder, FollowsRunsAcrossLineEnds)
{
    // 4 x 2, 8-bit grey (no palette at the end): one run of 8 bytes covers both lines.
    QByteArray bytes = Header(8, 1, 4, 2, 4);
    // 0xC8 is a run marker with count 8 followed by the value 0x80. Two lines of 4 bytes each take
    // all 8 copies, so pixel (3, 1) is still grey 0x80.
    bytes.append(char(0xC8)).append(char(0x80));
    const QImage image = DecodePcx(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(3, 1), qRgb(0x80, 0x80, 0x80));
}

TEST(PcxDecoder, SixteenColourPlanesUseTheHeaderPalette)
{
    // 2 x 1, four 1-bit planes: pixel 0 has index 0b0101 = 5, pixel 1 index 0b1010 = 10.
    QByteArray bytes = Header(1, 4, 2, 1, 2);
    // The header palette holds 16 RGB entries starting at byte 16. Entry i is (16i, i, 255 - i),
    // so index 5 gives (80, 5, 250).
    for (int i = 0; i < 16; ++i) {
        bytes[16 + 3 * i] = char(i * 16);
        bytes[17 + 3 * i] = char(i);
        bytes[18 + 3 * i] = char(255 - i);
    }
    // Plane n supplies bit n of each pixel's index. Pixel 0 has its bit in planes 0 and 2 (0x80),
    // pixel 1 in planes 1 and 3 (0x40). The second byte of each plane pads the line to the 2 bytes
    // declared.
    const char planes[4][2] = {{'\x80', 0}, {'\x40', 0}, {'\x80', 0}, {'\x40', 0}};
    for (const auto& plane : planes)
        bytes.append(plane, 2);
    const QImage image = DecodePcx(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(5 * 16, 5, 250));
    EXPECT_EQ(image.pixel(1, 0), qRgb(10 * 16, 10, 245));
}

TEST(PcxDecoder, RefusesHeadersItCannotHonour)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray badVersion = AsPcx24(SamplePicture());
    badVersion[1] = 9;
    QByteArray badEncoding = AsPcx24(SamplePicture());
    badEncoding[2] = 2;
    QByteArray shortLines = AsPcx24(SamplePicture());
    Put16(shortLines, 66, 2); // five pixels do not fit in two bytes
    QByteArray inverted = AsPcx24(SamplePicture());
    Put16(inverted, 4, 10); // xMin beyond xMax
    const Case cases[] = {
        {"version 9", badVersion},
        {"encoding 2", badEncoding},
        {"lines shorter than the width", shortLines},
        {"xMin > xMax", inverted},
        {"2 bits in 3 planes", Header(2, 3, 4, 4, 2) + QByteArray(64, '\0')},
        {"header only", AsPcx24(SamplePicture()).left(128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(DecodePcx(c.bytes).isNull());
    }
}
