// Pictures reach tables from files the operator names and from table files, which may be
// damaged or forged. Whatever the bytes, decoding ends with a picture within the limits or
// with none, never with a crash, an over-read or a huge allocation (the test build runs
// under AddressSanitizer and UndefinedBehaviorSanitizer).
#include "PictureSamples.h"
#include "picture/Bmp24.h"
#include "picture/PictureDecoder.h"

#include <QLoggingCategory>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

QImage LargerSample()
{
    QImage image(23, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(2, 2, 7, 5, Qt::black);
    painter.fillRect(12, 4, 9, 6, QColor(200, 40, 40));
    return image;
}

struct Sample {
    const char* name;
    QByteArray bytes;
};

std::vector<Sample> Samples()
{
    const QImage image = LargerSample();
    return {{"bmp", EncodeBmp24(image)}, {"jpeg", AsJpeg(image)},   {"ico", AsIcon(image)},
            {"cur", AsCursor(image)},    {"gif", TinyGif()},        {"pcx24", AsPcx24(image)},
            {"pcx8", AsPcx8(image)},     {"pcx1", AsPcxMono(image)}};
}

void ExpectWithinLimits(const QImage& image)
{
    if (image.isNull())
        return;
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(PictureSizeAllowed(image.width(), image.height()));
}

// Qt's readers complain about every damaged file; hundreds of warnings hide the result.
class HostilePictures : public testing::Test {
protected:
    static void SetUpTestSuite() { QLoggingCategory::setFilterRules("qt.gui.imageio*=false"); }
    static void TearDownTestSuite() { QLoggingCategory::setFilterRules(QString()); }
};

} // namespace

TEST_F(HostilePictures, TruncatedFilesDecodeSafely)
{
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        ASSERT_FALSE(DecodePicture(sample.bytes).isNull());
        for (qsizetype size = 0; size < sample.bytes.size(); ++size) {
            // A copy of exactly `size` bytes, so that the sanitizer sees any read beyond.
            const QByteArray cut(sample.bytes.constData(), size);
            const QImage image = DecodePicture(cut);
            ExpectWithinLimits(image);
            const QByteArray name(sample.name);
            // Our bitmap and true-colour PCX readers need every pixel, and a GIF every
            // data block of its image (only the trailer may be missing): a cut file is no
            // picture. (The JPEG reader shows what arrived; an 8-bit PCX cut inside its
            // palette still has all its pixels.)
            if (name == "bmp" || name == "pcx24" || name == "pcx1"
                || (name == "gif" && size < sample.bytes.size() - 1)) {
                EXPECT_TRUE(image.isNull()) << size;
            }
        }
    }
}

TEST_F(HostilePictures, RandomBytesBehindEachSignatureDecodeSafely)
{
    std::mt19937 random(20240601);
    const QByteArray signatures[] = {
        "BM",     QByteArray("\xFF\xD8", 2),        QByteArray("\0\0\1\0", 4), QByteArray("\0\0\2\0", 4),
        "GIF89a", QByteArray("\x0A\x05\x01\x08", 4)};
    for (const QByteArray& signature : signatures) {
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = signature;
            const int length = std::uniform_int_distribution<int>(0, 700)(random);
            for (int i = 0; i < length; ++i)
                bytes.append(char(random()));
            ExpectWithinLimits(DecodePicture(bytes));
        }
    }
}

TEST_F(HostilePictures, DamagedBytesInsideValidFilesDecodeSafely)
{
    std::mt19937 random(7);
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes = sample.bytes;
            const int changes = std::uniform_int_distribution<int>(1, 8)(random);
            for (int i = 0; i < changes; ++i) {
                const auto at = std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random);
                bytes[at] = char(random());
            }
            ExpectWithinLimits(DecodePicture(bytes));
        }
    }
}

TEST_F(HostilePictures, HugeDeclaredSizesAreRefusedBeforeAllocating)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    std::vector<Case> cases;

    const QByteArray bmp = EncodeBmp24(LargerSample());
    const auto bmpOfSize = [&bmp](quint32 width, quint32 height) {
        QByteArray forged = bmp;
        Put32(forged, 18, width);
        Put32(forged, 22, height);
        return forged;
    };
    cases.push_back({"bmp 1000000 x 1000000", bmpOfSize(1000000, 1000000)});
    cases.push_back({"bmp 16000 x 16000", bmpOfSize(16000, 16000)});
    cases.push_back({"bmp 20000 x 1", bmpOfSize(20000, 1)});
    cases.push_back({"bmp top-down INT_MIN", bmpOfSize(10, 0x80000000u)});
    cases.push_back({"bmp width 0", bmpOfSize(0, 10)});

    const QByteArray pcx = AsPcx24(LargerSample());
    const auto pcxOfSize = [&pcx](quint16 xMax, quint16 yMax, quint16 bytesPerLine) {
        QByteArray forged = pcx;
        Put16(forged, 8, xMax);
        Put16(forged, 10, yMax);
        Put16(forged, 66, bytesPerLine);
        return forged;
    };
    cases.push_back({"pcx 65536 x 65536", pcxOfSize(65535, 65535, 65535)});
    cases.push_back({"pcx 16000 x 16000", pcxOfSize(15999, 15999, 16000)});
    cases.push_back({"pcx 4000 x 4000 from a few bytes", pcxOfSize(3999, 3999, 4000)});
    cases.push_back({"pcx lines of 65535 bytes", pcxOfSize(0, 16383, 65535)});

    QByteArray gif = TinyGif();
    Put16(gif, 6, 65535);
    Put16(gif, 8, 65535);
    Put16(gif, 24, 65535);
    Put16(gif, 26, 65535);
    cases.push_back({"gif 65535 x 65535", gif});

    QByteArray jpeg = AsJpeg(LargerSample());
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    jpeg[sof + 5] = char(0xFF); // height 0xFF.., width 0xFF..
    jpeg[sof + 6] = char(0xF0);
    jpeg[sof + 7] = char(0xFF);
    jpeg[sof + 8] = char(0xF0);
    cases.push_back({"jpeg 65520 x 65520", jpeg});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(DecodePicture(c.bytes).isNull());
    }
}

// Qt's GIF reader makes a picture of the declared screen size from a file without any
// image in it: the fuzzer's 25 bytes below became 9216 x 1281 black pixels.
TEST_F(HostilePictures, GifWithoutAWholeImageIsNoPicture)
{
    const QByteArray gif = TinyGif();
    const qsizetype image = gif.indexOf(char(0x2C));
    ASSERT_GT(image, 0);
    const QByteArray emptyData = gif.left(image + 10) + QByteArray("\x02\x00\x3B", 3);
    const Sample cases[] = {
        {"screen and an image without data", QByteArray::fromHex("4749463839610024010578aac82cd2686f007e1f00c8000100")},
        {"screen only", gif.left(image) + ";"},
        {"image descriptor, then the trailer", gif.left(image + 10) + ";"},
        {"image data without blocks", emptyData},
        {"a data block cut short", gif.left(gif.size() - 3)},
    };
    for (const Sample& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodePicture(c.bytes).isNull());
    }
    EXPECT_FALSE(DecodePicture(gif.left(gif.size() - 1)).isNull()) << "only the trailer missing";
}
