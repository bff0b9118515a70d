#include "picture/CompactPicture.h"
#include "picture/Bmp24.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Vertical bars of `ink` on `paper`, with a few odd widths so that rows end mid-byte.
QImage Bars(int width, int height, QRgb paper, QRgb ink)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(paper);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 3 + y / 5) % 2 == 1)
                picture.setPixel(x, y, ink);
    return picture;
}

// Every pixel and the bitmap file stay exactly as the 32-bit picture had them; only
// pictures of one or two colours shrink to one bit a pixel.
TEST(CompactPicture, KeepsEveryPixelAndTheBitmapFileBytes)
{
    struct Case {
        const char* what;
        QImage picture;
        bool oneBit;
    };
    QImage three = Bars(13, 7, qRgb(255, 255, 255), qRgb(0, 0, 0));
    three.setPixel(12, 6, qRgb(255, 0, 0));
    QImage single(9, 3, QImage::Format_RGB32);
    single.fill(qRgb(0, 0, 0));
    const Case cases[] = {
        {"black on white", Bars(390, 60, qRgb(255, 255, 255), qRgb(0, 0, 0)), true},
        {"a width that ends mid-byte", Bars(13, 7, qRgb(255, 255, 255), qRgb(0, 0, 0)), true},
        {"white drawn first", Bars(1, 9, qRgb(0, 0, 0), qRgb(255, 255, 255)), true},
        {"two colours of any kind", Bars(31, 4, qRgb(10, 20, 30), qRgb(200, 100, 50)), true},
        {"one colour", single, true},
        {"three colours", three, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage compact = CompactPicture(c.picture);
        EXPECT_EQ(compact.format(), c.oneBit ? QImage::Format_Mono : QImage::Format_RGB32);
        ASSERT_EQ(compact.size(), c.picture.size());
        for (int y = 0; y < compact.height(); ++y)
            for (int x = 0; x < compact.width(); ++x)
                ASSERT_EQ(compact.pixel(x, y), c.picture.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(EncodeBmp24(compact), EncodeBmp24(c.picture));
        EXPECT_EQ(Bmp24FileSize(compact), EncodeBmp24(c.picture).size());
    }
    EXPECT_TRUE(CompactPicture(QImage()).isNull());
}

// Qt's PDF writer keeps a one-bit picture at one bit only when its colours are exactly
// {black, white}, in that order.
TEST(CompactPicture, ListsTheDarkerColourFirst)
{
    for (const QImage& bars :
         {Bars(16, 2, qRgb(255, 255, 255), qRgb(0, 0, 0)), Bars(16, 2, qRgb(0, 0, 0), qRgb(255, 255, 255))}) {
        const QImage compact = CompactPicture(bars);
        ASSERT_EQ(compact.colorCount(), 2);
        EXPECT_EQ(compact.color(0), qRgb(0, 0, 0));
        EXPECT_EQ(compact.color(1), qRgb(255, 255, 255));
    }
}

// Identical pictures compact to identical bytes, padding included, so that content hashes
// (the printer's picture sharing) find them equal.
TEST(CompactPicture, IdenticalPicturesGiveIdenticalBytes)
{
    const QImage a = CompactPicture(Bars(13, 7, qRgb(255, 255, 255), qRgb(0, 0, 0)));
    const QImage b = CompactPicture(Bars(13, 7, qRgb(255, 255, 255), qRgb(0, 0, 0)));
    ASSERT_EQ(a.sizeInBytes(), b.sizeInBytes());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(a.constBits()), a.sizeInBytes()),
              QByteArray(reinterpret_cast<const char*>(b.constBits()), b.sizeInBytes()));
}

// A painter draws a one-bit picture with its own colours, whatever the pen: on screen and
// on paper it looks as the 32-bit picture does, drawn, stretched or tiled.
TEST(CompactPicture, PaintsAsThe32BitPicture)
{
    const QImage original = Bars(37, 11, qRgb(255, 255, 255), qRgb(0, 0, 0));
    const QImage compact = CompactPicture(original);
    const auto paint = [](const QImage& picture, int how) {
        QImage canvas(120, 80, QImage::Format_RGB32);
        canvas.fill(qRgb(0, 128, 255));
        QPainter painter(&canvas);
        painter.setPen(Qt::red);
        switch (how) {
        case 0: painter.drawImage(QPoint(3, 4), picture); break;
        case 1: painter.drawImage(QRectF(2, 2, 100, 70), picture, QRectF(1, 1, 30, 9)); break;
        default:
            painter.setBrushOrigin(5, 5);
            painter.fillRect(QRect(5, 5, 110, 70), QBrush(picture));
            break;
        }
        return canvas;
    };
    for (int how = 0; how < 3; ++how)
        EXPECT_EQ(paint(compact, how), paint(original, how)) << how;
}

} // namespace
