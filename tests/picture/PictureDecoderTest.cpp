/*
 * Checks that SniffPictureFormat names a format from the leading bytes alone. It also checks that
 * DecodePicture and DecodePictureFile turn BMP, JPEG, icon, cursor, PCX and GIF samples into RGB32
 * pictures equal to the source, within a tolerance for JPEG. Transparent parts come out white.
 * Bytes that are no picture, missing files and folders give a null picture.
 */
#include "picture/PictureDecoder.h"
#include "PictureSamples.h"
#include "TempHome.h"
#include "picture/Bmp24.h"

#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A plain literal would stop at its first NUL byte, so the size is given explicitly.
QByteArray Raw(const char* bytes, qsizetype size) { return QByteArray(bytes, size); }

// JPEG is lossy: a pixel is "the same" when every channel is within this distance.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Null and size are asserted before the per-pixel loop, so the loop never indexes past a picture
// of the wrong size. A mismatch prints both pixels in hex.
void ExpectPicture(const QImage& decoded, const QImage& expected, int tolerance)
{
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            EXPECT_TRUE(Near(decoded.pixel(x, y), expected.pixel(x, y), tolerance))
                << "pixel " << x << "," << y << " " << std::hex << decoded.pixel(x, y) << " vs "
                << expected.pixel(x, y);
}

} // namespace

TEST(PictureDecoder, RecognisesFormatsByTheirFirstBytesOnly)
{
    struct Case {
        QByteArray bytes;
        PictureFormat format;
    };
    // Icon and cursor differ only in their third byte, 1 against 2, which is the byte AsCursor
    // rewrites. GIF is accepted only with the two version strings listed.
    const Case cases[] = {
        {Raw("BM\0\0\0\0", 6), PictureFormat::Bmp},
        {Raw("\xFF\xD8\xFF\xE0\0\0", 6), PictureFormat::Jpeg},
        {Raw("\0\0\1\0\1\0", 6), PictureFormat::Icon},
        {Raw("\0\0\2\0\1\0", 6), PictureFormat::Cursor},
        {"GIF87a", PictureFormat::Gif},
        {"GIF89a", PictureFormat::Gif},
        {"GIF90a", PictureFormat::None},
        {AsPcx24(SamplePicture()), PictureFormat::Pcx},
        {Raw("\x89PNG\r\n\x1a\n", 8), PictureFormat::None}, // not among the formats tables read
        {Raw("BM\0\0\0", 5), PictureFormat::None},          // five bytes are never a picture
        {"", PictureFormat::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(SniffPictureFormat(c.bytes), c.format);
    }
}

TEST(PictureDecoder, DecodesEveryFormatToRgb32)
{
    const QImage sample = SamplePicture();
    ExpectPicture(DecodePicture(EncodeBmp24(sample)), sample, 0);
    QImage flat(16, 16, QImage::Format_RGB32); // JPEG keeps flat colours, not single pixels
    flat.fill(qRgb(200, 40, 40));
    // A tolerance of 6 per channel allows for the small colour shift of a JPEG round trip.
    ExpectPicture(DecodePicture(AsJpeg(flat)), flat, 6);
    ExpectPicture(DecodePicture(AsIcon(sample)), sample, 0);
    ExpectPicture(DecodePicture(AsCursor(sample)), sample, 0);
    ExpectPicture(DecodePicture(AsPcx24(sample)), sample, 0);
    ExpectPicture(DecodePicture(AsPcx8(sample)), sample, 0);

    // Red then blue are the two colours in TinyGif's colour table, indexed 0 and 1 by its two
    // pixels.
    QImage gif(2, 1, QImage::Format_RGB32);
    gif.setPixel(0, 0, qRgb(255, 0, 0));
    gif.setPixel(1, 0, qRgb(0, 0, 255));
    ExpectPicture(DecodePicture(TinyGif()), gif, 0);
}

TEST(PictureDecoder, LaysTransparentPicturesOnWhite)
{
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(1, 1, qRgba(0, 0, 255, 255));
    const QImage decoded = DecodePicture(AsIcon(icon));
    ASSERT_FALSE(decoded.isNull());
    // A fully transparent pixel decodes to pure white, while the opaque pixel keeps its colour.
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(decoded.pixel(1, 1), qRgb(0, 0, 255));
}

TEST(PictureDecoder, BytesThatAreNoPictureGiveNone)
{
    EXPECT_TRUE(DecodePicture(QByteArray()).isNull());
    EXPECT_TRUE(DecodePicture("abcde").isNull());
    // The first five bytes of a valid bitmap are refused, just as SniffPictureFormat refuses five
    // bytes.
    EXPECT_TRUE(DecodePicture(EncodeBmp24(SamplePicture()).left(5)).isNull());
    EXPECT_TRUE(DecodePicture("this is plain text, not a picture").isNull());
}

TEST(PictureDecoder, ReadsPictureFiles)
{
    TempHome home;
    ASSERT_TRUE(home.write("label.pcx", AsPcx24(SamplePicture())));
    ASSERT_TRUE(home.write("notes.txt", "hello"));
    ExpectPicture(DecodePictureFile(home.file("label.pcx")), SamplePicture(), 0);
    EXPECT_TRUE(DecodePictureFile(home.file("notes.txt")).isNull());
    // A missing file and a folder both give a null picture.
    EXPECT_TRUE(DecodePictureFile(home.file("missing.bmp")).isNull());
    EXPECT_TRUE(DecodePictureFile(home.path()).isNull()); // a folder
}
