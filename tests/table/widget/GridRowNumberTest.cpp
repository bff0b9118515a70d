#include "GridFixture.h"

#include "table/model/TableOperations.h"

namespace {

// The columns of a rectangle of an image that hold ink (dark pixels), left and right.
struct Ink {
    int left = -1;
    int right = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
};

Ink InkIn(const QImage& image, const QRect& area)
{
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

} // namespace

// The data table's row numbers stand in its 30-pixel heading column, whose 9-pixel
// margins would leave 11 pixels: three digits showed as ":97". Up to six digits must
// read whole there.
TEST_F(DataGrid, RowNumbersOfUpToSixDigitsShowWholeInTheNumberColumn)
{
    struct Case {
        const char* number;
        int leastInkWidth; // the digits side by side, each at least as wide as a 9-pixel one
    } const cases[] = {{"7", 3}, {"97", 9}, {"297", 15}, {"4096", 18}, {"65536", 21}, {"123456", 24}};
    ASSERT_EQ(table->GetColumnWidth(0), 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(SetCellValue(*table, 2, 0, CellValueKind::Text, Gbk(c.number)));
        QCoreApplication::processEvents();
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->CellRect(2, 0);
        // Inside the grid lines: the cell's own pixels.
        const QRect inside = cell.adjusted(0, 0, -2, -2);
        const Ink ink = InkIn(shot, inside);
        EXPECT_GE(ink.Width(), c.leastInkWidth) << "digits are cut";
        EXPECT_GT(ink.left, inside.left()) << "the first digit touches the left edge";
        EXPECT_LT(ink.right, inside.right()) << "the last digit touches the grid line";
    }
}
