/*
 * Checks how GridWidget paints a picture held in a cell of the layout table: at its own size from
 * the cell's top-left corner, scaled with its proportions kept in fit mode, or not at all in a
 * column that was not given a picture kind. LayoutGrid builds the table, sets the kind of columns
 * 0 and 1, and sizes the rows and columns. It then shows the widget and processes events so that
 * it is laid out before any test grabs it. TwoColourPicture makes pictures whose red and blue
 * halves show where each part landed, and At reads one pixel of a grabbed viewport relative to a
 * cell.
 */
#include "GridFixture.h"

#include "table/model/TableOperations.h"

#include <QBuffer>
#include <QPainter>

namespace {

// Red on the left half, blue on the right.
QImage TwoColourPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    // The right fill starts at width / 2 and takes the rest, so an odd width still leaves no
    // unpainted column; for 40 the red half is x 0 to 19 and the blue half is 20 to 39.
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return picture;
}

// The layout table as a label run leaves it: picture columns, rows and columns a few
// pixels larger than the pictures.
class LayoutGrid : public testing::Test {
protected:
    void SetUp() override
    {
        table = CreateDesignedTable(LayoutTableDesign());
        table->WriteProperty(GridProperty::ColCount, 3);
        SetColumnKind(*table, 0, 6);
        SetColumnKind(*table, 1, 6);
        table->WriteProperty(GridProperty::RowHeight, 27);
        table->WriteProperty(GridProperty::ColWidth, 45);
        grid = std::make_unique<GridWidget>(*table);
        grid->resize(300, 200);
        grid->show();
        // Without processing events the resize and show may not have been applied, and CellRect
        // and grab could see an unlaid widget.
        QCoreApplication::processEvents();
    }

    QColor At(const QRect& cell, int x, int y) const
    {
        // The viewport is grabbed afresh on each call, so a sample reflects any table change made
        // earlier in the test.
        return grid->viewport()->grab().toImage().pixelColor(cell.left() + x, cell.top() + y);
    }

    std::unique_ptr<CGridCtrl> table;
    std::unique_ptr<GridWidget> grid;
};

const QColor kRedPixel(255, 0, 0);
const QColor kBluePixel(0, 0, 255);
const QColor kWhitePixel(255, 255, 255);

} // namespace

TEST_F(LayoutGrid, APictureColumnShowsItsPictureAtItsNaturalSize)
{
    const QByteArray bytes = [] {
        QImage picture = TwoColourPicture(40, 20);
        QByteArray data;
        QBuffer buffer(&data);
        // The picture reaches the table as BMP-encoded bytes through SetCellValue, not as a
        // QImage.
        picture.save(&buffer, "BMP");
        return data;
    }();
    ASSERT_TRUE(SetCellValue(*table, 0, 0, CellValueKind::Picture, PictureBytes{bytes}));
    const QRect cell = grid->CellRect(0, 0);
    // In the 45 × 27 cell, the 40 × 20 picture fills x 0 to 39 and y 0 to 19; x 41 and y 21 lie
    // past it on the white background.
    EXPECT_EQ(At(cell, 0, 0), kRedPixel) << "from the cell's top-left corner";
    EXPECT_EQ(At(cell, 19, 19), kRedPixel);
    EXPECT_EQ(At(cell, 20, 0), kBluePixel);
    EXPECT_EQ(At(cell, 39, 19), kBluePixel);
    EXPECT_EQ(At(cell, 41, 5), kWhitePixel) << "right of the picture";
    EXPECT_EQ(At(cell, 5, 21), kWhitePixel) << "below the picture";
}

TEST_F(LayoutGrid, FitModeKeepsTheProportions)
{
    ASSERT_TRUE(table->SetColumnPictureMode(1, PictureMode::Fit));
    ASSERT_TRUE(table->SetCellPicture(0, 1, TwoColourPicture(40, 20)));
    // Inside the grid lines the cell is 44 x 26; the picture becomes 44 x 22, two
    // pixels down.
    const QRect cell = grid->CellRect(0, 1);
    // 44 / 40 = 1.1, so the 20-pixel height becomes 22, and (26 − 22) / 2 = 2 leaves the picture
    // on rows 2 to 23. Row 0 above it and row 24 below it stay white.
    EXPECT_EQ(At(cell, 10, 0), kWhitePixel);
    EXPECT_EQ(At(cell, 0, 2), kRedPixel);
    EXPECT_EQ(At(cell, 43, 23), kBluePixel);
    EXPECT_EQ(At(cell, 10, 24), kWhitePixel);
}

TEST_F(LayoutGrid, APictureOutsideAPictureColumnIsNotShown)
{
    ASSERT_TRUE(table->SetCellPicture(0, 2, TwoColourPicture(40, 20)));
    const QRect cell = grid->CellRect(0, 2);
    // Column 2 was not given a picture kind in SetUp, so the cell stays white even though it holds
    // a picture.
    EXPECT_EQ(At(cell, 5, 5), kWhitePixel);
}
