// Label runs keep their pictures at one bit a pixel. Whatever the painter does to draw
// them quickly, a one-bit picture must paint exactly the pixels its 32-bit original paints,
// in every picture mode, on screen and on paper.
#include "picture/CompactPicture.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "table/paint/CellPainter.h"
#include "table/paint/ScreenPictureCache.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Black and white noise of an odd width, so that smoothing has edges everywhere to blend
// and the last byte of each one-bit line is only partly used.
QImage BlackAndWhiteNoise(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A fixed seed and a linear congruential step make every run paint the same noise; bit 16 of
    // the state picks black or white.
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            picture.setPixel(x, y, (state >> 16) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return picture;
}

// Both the 32-bit and the one-bit table are built the same way, so any difference in paint comes
// from the picture's format alone.
std::unique_ptr<CGridCtrl> SheetWith(const QImage& picture, int32_t mode)
{
    auto table = CreateDesignedTable(LayoutTableDesign());
    SetColumnKind(*table, 0, 6);
    // A mode outside 201 to 205 can only come from a file; the cell then tiles.
    table->SetColumnPictureMode(0, mode);
    table->SetCellPicture(0, 0, picture);
    return table;
}

QImage Painted(const CGridCtrl& table, const QRect& cell, const CellPaintOptions& options, QImage::Format format,
               ScreenPictureCache* cache)
{
    // The surface reaches 7 pixels past the cell and is filled with a colour that is neither black
    // nor white. Paint that strays outside the cell, or is missing inside it, shows up as a
    // differing pixel.
    QImage surface(cell.right() + 7, cell.bottom() + 7, format);
    surface.fill(QColor(200, 220, 240));
    CellPainter cells(table, cache);
    QPainter painter(&surface);
    cells.Paint(painter, 0, 0, cell, options);
    painter.end();
    return surface;
}

// Empty when both show the same pixels; else how many differ, and the first of them.
std::string Difference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "different sizes";
    int count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return {};
    return testing::PrintToString(count) + " pixels differ, the first at (" + std::to_string(first.x()) + ", "
           + std::to_string(first.y()) + "): " + std::to_string(actual.pixel(first)) + " instead of "
           + std::to_string(expected.pixel(first));
}

} // namespace

// The one-bit picture must paint exactly what the 32-bit original paints. This runs for six modes,
// four cells and two surface formats, on screen with and without the cache, and on paper with
// scaled units and margin.
TEST(MonoPicturePaint, PaintsTheSamePixelsAsTheOriginalInEveryMode)
{
    const QImage original = BlackAndWhiteNoise(45, 21);
    const QImage compact = CompactPicture(original);
    ASSERT_EQ(compact.format(), QImage::Format_Mono);

    // Mode 0 is the out-of-range value that makes the cell tile.
    const int32_t modes[] = {PictureMode::TopLeft, PictureMode::Stretch, PictureMode::Tile,
                             PictureMode::Centre,  PictureMode::Fit,     0};
    const QRect cells[] = {
        {3, 4, 60, 30}, // larger than the picture
        {3, 4, 30, 15}, // smaller: cut or shrunk
        {3, 4, 97, 21}, // wide
        {2, 5, 20, 53}, // tall
    };
    const CellPaintOptions screen{.surface = CellSurface::Screen};
    const CellPaintOptions paper{.surface = CellSurface::Paper, .unitScale = 2.5, .marginScale = 0.3};
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};

    // One cache serves every case, so later cells and modes may reuse copies made for earlier ones
    // and must still match.
    ScreenPictureCache cache;
    for (const int32_t mode : modes) {
        const auto originalTable = SheetWith(original, mode);
        const auto compactTable = SheetWith(compact, mode);
        for (const QRect& cell : cells)
            for (const QImage::Format format : formats) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", cell " << cell.width() << "x" << cell.height()
                                                << ", format " << int(format));
                // The screen expectation always comes from the original without a cache, so both
                // one-bit paths are held to the same pixels.
                const QImage expectedOnScreen = Painted(*originalTable, cell, screen, format, nullptr);
                EXPECT_EQ(Difference(Painted(*compactTable, cell, screen, format, nullptr), expectedOnScreen), "")
                    << "on screen";
                EXPECT_EQ(Difference(Painted(*compactTable, cell, screen, format, &cache), expectedOnScreen), "")
                    << "on screen, through the cache";
                EXPECT_EQ(Difference(Painted(*compactTable, cell, paper, format, nullptr),
                                     Painted(*originalTable, cell, paper, format, nullptr)),
                          "")
                    << "on paper";
            }
    }
}

// Only a one-bit picture with an opaque colour table is copied to RGB32. Other pictures come back
// as they are, with the same cacheKey, and are not stored.
TEST(ScreenPictureCache, CopiesOnlyPicturesOfAnOpaqueColourTable)
{
    ScreenPictureCache cache;
    const QImage compact = CompactPicture(BlackAndWhiteNoise(45, 21));
    const QImage copy = cache.Drawable(compact);
    EXPECT_EQ(copy.format(), QImage::Format_RGB32);
    EXPECT_EQ(copy, compact.convertToFormat(QImage::Format_RGB32));
    // The second request returns the stored copy itself, so its cacheKey matches.
    EXPECT_EQ(cache.Drawable(compact).cacheKey(), copy.cacheKey()) << "the second paint reuses the copy";

    // setColor detaches translucent from compact, so it is a separate picture whose colour 1 is
    // half transparent.
    QImage translucent = compact;
    translucent.setColor(1, qRgba(0, 0, 0, 128));
    const QImage others[] = {BlackAndWhiteNoise(8, 8), translucent, QImage()};
    for (const QImage& other : others)
        EXPECT_EQ(cache.Drawable(other).cacheKey(), other.cacheKey());
    // Of everything drawn, only compact was stored.
    EXPECT_EQ(cache.Count(), 1);
}

TEST(ScreenPictureCache, AChangedPictureIsCopiedAfresh)
{
    ScreenPictureCache cache;
    QImage picture = CompactPicture(BlackAndWhiteNoise(16, 4));
    ASSERT_EQ(cache.Drawable(picture).pixel(0, 0), picture.pixel(0, 0));
    // Flipping the index of pixel (0,0) changes the picture's cacheKey, so the cache must not hand
    // back the old copy.
    picture.setPixel(0, 0, picture.pixelIndex(0, 0) ^ 1);
    EXPECT_EQ(cache.Drawable(picture).pixel(0, 0), picture.pixel(0, 0));
}

TEST(ScreenPictureCache, KeepsToItsBudgetDroppingTheLeastRecentlyDrawn)
{
    // 40 x 10 pictures make 1,600-byte copies: three fit in 5,000 bytes.
    ScreenPictureCache cache(5000);
    std::vector<QImage> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(CompactPicture(BlackAndWhiteNoise(40, 10)));
    const qint64 first = cache.Drawable(pictures[0]).cacheKey();
    cache.Drawable(pictures[1]);
    cache.Drawable(pictures[2]);
    // Drawing picture 0 again makes it the most recent, leaving picture 1 as the least recently
    // drawn.
    EXPECT_EQ(cache.Drawable(pictures[0]).cacheKey(), first) << "drawn again: now the most recent";
    // A fourth 1,600-byte copy would make 6,400 bytes, over the budget, so picture 1 is dropped to
    // make room.
    cache.Drawable(pictures[3]);
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_LE(cache.Bytes(), 5000);
    EXPECT_EQ(cache.Drawable(pictures[0]).cacheKey(), first) << "picture 1 went, not picture 0";

    // A 100x100 copy needs 40,000 bytes, more than the whole budget. The picture is drawn as it
    // is, and the three stored copies stay.
    const QImage tooLarge = CompactPicture(BlackAndWhiteNoise(100, 100));
    EXPECT_EQ(cache.Drawable(tooLarge).cacheKey(), tooLarge.cacheKey()) << "drawn as it is";
    EXPECT_EQ(cache.Count(), 3);
}
