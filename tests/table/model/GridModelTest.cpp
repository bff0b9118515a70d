/*
 * Tests the grid model CGridCtrl directly, with no view attached. It covers the default values of
 * new cells, formats that new rows take over, and the 60-byte LogFont record. It also covers the
 * minimum size rule and count limits, and heading rows and columns. Merged ranges and sum cells
 * are checked as inserts, removals and shrinking move them, along with window fonts, cell pictures
 * and the cursor state bit. Many tests end with ExpectConsistent after a sequence of changes.
 */
#include "GridInvariants.h"
#include "table/model/GridCell.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <set>

namespace {

// A format that is not the default, so the test can see which new cells copy it from the cell
// above.
constexpr uint32_t kCentred = TextFormat::NewCell | TextFormat::Center;

// A table of the given size without headings.
std::unique_ptr<CGridCtrl> Table(int rows, int columns)
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(columns);
    table->SetRowCount(rows);
    return table;
}

} // namespace

TEST(GridModel, NewCellsContinueTheFormatOfTheCellAbove)
{
    auto table = Table(2, 2);
    EXPECT_EQ(table->GetCellFormat(0, 0), TextFormat::NewCell);
    table->SetCellFormat(1, 0, kCentred);

    // Growing from 2 to 4 rows: rows 2 and 3 of column 0 copy kCentred from row 1. Column 1 keeps
    // the NewCell default because its row 1 was never changed.
    table->SetRowCount(4);
    EXPECT_EQ(table->GetCellFormat(2, 0), kCentred);
    EXPECT_EQ(table->GetCellFormat(3, 0), kCentred);
    EXPECT_EQ(table->GetCellFormat(2, 1), TextFormat::NewCell);

    // Shrinking to nothing and growing again makes a new row 0, which has no row above and so gets
    // the default format.
    table->SetColumnCount(0);
    table->SetRowCount(0);
    table->SetColumnCount(1);
    table->SetRowCount(1);
    EXPECT_EQ(table->GetCellFormat(0, 0), TextFormat::NewCell) << "row 0 has no row above";
    ExpectConsistent(*table);
}

TEST(GridModel, NewCellsStartEmptyWithTheDefaultFont)
{
    auto table = Table(1, 1);
    const CGridCell* cell = table->GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetText().isEmpty());
    EXPECT_EQ(cell->GetImageIndex(), -1);
    EXPECT_FALSE(cell->HasPicture());
    EXPECT_EQ(cell->GetBkColor(), kUseTableColor);
    EXPECT_EQ(cell->GetTextColor(), kUseTableColor);
    EXPECT_EQ(cell->GetMargin(), 9);
    EXPECT_EQ(table->GetCellFont(0, 0), DefaultCellFont());
    EXPECT_EQ(DefaultCellFont().FaceName(), QStringToGbk(QStringLiteral("宋体")));
    EXPECT_EQ(DefaultCellFont().height, -12);
    EXPECT_EQ(DefaultCellFont().charSet, 134);
    // Missing cells answer empty values and take no writes.
    EXPECT_EQ(table->GetCellFont(5, 5), table->GetDefaultFont());
    EXPECT_FALSE(table->SetCellText(5, 0, "x"));
    // Column -1 is out of range, so the margin write is refused.
    EXPECT_FALSE(table->SetCellMargin(0, -1, 3));
    EXPECT_FALSE(table->SetCellDiagonal(0, 0, 4));
}

TEST(GridModel, LogFontIsSixtyBytesAndRoundTrips)
{
    LogFont font = DefaultCellFont();
    font.italic = 1;
    font.weight = kFontWeightBold;
    const QByteArray bytes = font.ToBytes();
    // The bytes follow the Windows LOGFONT layout, little-endian: height at offset 0, italic at
    // 20, character set at 23 and a 32-byte face name from offset 28.
    ASSERT_EQ(bytes.size(), 60);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData()), -12);
    EXPECT_EQ(uchar(bytes[20]), 1);   // italic
    EXPECT_EQ(uchar(bytes[23]), 134); // character set
    EXPECT_EQ(bytes.mid(28, 4), QStringToGbk(QStringLiteral("宋体")));
    LogFont back;
    ASSERT_TRUE(back.FromBytes(bytes.constData(), bytes.size()));
    EXPECT_EQ(back, font);
    // FromBytes refuses a buffer one byte short of the 60 it needs.
    EXPECT_FALSE(back.FromBytes(bytes.constData(), 59));

    LogFont longName;
    // A 40-character name is cut to 31 so that the 32-byte field can keep a zero at its end.
    longName.SetFaceName(QByteArray(40, 'a'));
    EXPECT_EQ(longName.FaceName().size(), 31) << "the field keeps its terminating zero";
}

TEST(GridModel, MinimumSizeRule)
{
    struct Case {
        int lineWidth;
        int size;
        bool exact;
        bool accepted;
        int stored;
    };
    // Unless exact is set, the smallest allowed size is LineWidth + 6. Size 3 with line width 0
    // becomes 6, and size 7 with line width 4 becomes 10. With exact set, 3 and even 0 are stored
    // as given. Negative sizes are refused and keep the earlier 17. With LineWidth at the int
    // maximum, the sum is held at the int maximum instead of wrapping.
    const Case cases[] = {
        {0, 3, false, true, 6},
        {0, 3, true, true, 3},
        {0, 6, false, true, 6},
        {0, 40, false, true, 40},
        {4, 7, false, true, 10},
        {4, 0, true, true, 0},
        {0, -1, false, false, 17},
        {0, -1, true, false, 17},
        {2147483647, 1, false, true, 2147483647}, // no overflow in LineWidth + 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineWidth << " " << c.size << " " << c.exact);
        auto table = Table(1, 1);
        // An exact 17 is the starting size that the refused cases must leave in place.
        table->SetRowHeight(0, 17, true);
        table->SetColumnWidth(0, 17, true);
        table->WriteProperty(GridProperty::LineWidth, c.lineWidth);
        EXPECT_EQ(table->SetRowHeight(0, c.size, c.exact), c.accepted);
        EXPECT_EQ(table->SetColumnWidth(0, c.size, c.exact), c.accepted);
        EXPECT_EQ(table->GetRowHeight(0), c.stored);
        EXPECT_EQ(table->GetColumnWidth(0), c.stored);
    }
}

TEST(GridModel, CountGrowthUsesTheDefaultSizesAsTheyAre)
{
    CGridCtrl table;
    // When the counts grow, the defaults 2 and 0 are used as they are, without the minimum size
    // rule. A negative default is refused and the old one stays.
    table.SetDefaultRowHeight(2);
    table.SetDefaultColumnWidth(0);
    table.SetRowCount(2);
    table.SetColumnCount(3);
    EXPECT_EQ(table.RowHeights(), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(table.ColumnWidths(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_FALSE(table.SetDefaultRowHeight(-1));
    EXPECT_EQ(table.GetDefaultRowHeight(), 2);
}

TEST(GridModel, CountsBeyondTheLimitsAreRefused)
{
    CGridCtrl table;
    EXPECT_FALSE(table.SetRowCount(-1));
    EXPECT_FALSE(table.SetRowCount(kMaxRowCount + 1));
    EXPECT_FALSE(table.SetColumnCount(kMaxColumnCount + 1));
    // Each count alone is accepted, but 4096 rows by 4096 columns would make 16 Mi cells, so the
    // row count is refused.
    ASSERT_TRUE(table.SetColumnCount(4096));
    EXPECT_FALSE(table.SetRowCount(4096)) << "16 Mi cells";
    // Huge counts are refused through WriteProperty and SetFixedRowCount as well, and the table
    // keeps zero rows.
    EXPECT_FALSE(table.WriteProperty(GridProperty::RowCount, 2147483647));
    EXPECT_FALSE(table.SetFixedRowCount(2147483647));
    EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(GridModel, FixedRowCountGrowsTheTableAndDropsTheCursor)
{
    auto table = Table(1, 2);
    table->SetFixedColumnCount(1);
    ASSERT_TRUE(table->SetCursorCell(0, 1));
    // Two fixed rows are more than the table's single row, so the table grows to 2 rows. The
    // cursor is cleared, and all four cells become headings.
    ASSERT_TRUE(table->SetFixedRowCount(2));
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetCursorCell(), CellCoord());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_TRUE(table->GetCellState(row, column) & CellState::Heading);
    ExpectConsistent(*table);
}

TEST(GridModel, CellsLeavingTheHeadingsLoseHeadingStateAndColours)
{
    auto table = Table(3, 3);
    table->SetFixedColumnCount(1);
    table->SetFixedRowCount(2);
    table->SetCellBkColor(1, 2, 0x123456);
    table->SetCellTextColor(1, 2, 0x654321);
    table->SetCellBkColor(2, 2, 0x111111);

    // Going from two fixed rows to one moves row 1 out of the headings. Its data cell loses the
    // Heading state and its own colours, while column 0 stays a heading because it is a fixed
    // column.
    ASSERT_TRUE(table->SetFixedRowCount(1));
    EXPECT_FALSE(table->GetCellState(1, 2) & CellState::Heading);
    EXPECT_TRUE(table->GetCellState(1, 0) & CellState::Heading) << "still in a heading column";
    EXPECT_EQ(table->GetCellBkColor(1, 2), kUseTableColor);
    EXPECT_EQ(table->GetCellTextColor(1, 2), kUseTableColor);
    EXPECT_EQ(table->GetCellBkColor(2, 2), 0x111111u) << "untouched row";

    // Row 2 becoming a heading row also resets its background colour to the table colour.
    ASSERT_TRUE(table->SetFixedRowCount(3));
    EXPECT_EQ(table->GetCellBkColor(2, 2), kUseTableColor);
    ExpectConsistent(*table);
}

TEST(GridModel, HeadingsCannotGrowOverAnAnchorInTheHeadingCorner)
{
    auto table = Table(4, 4);
    table->SetFixedColumnCount(1);
    // Judging by the cases in this file, a merge range reads as anchor row, anchor column, then
    // the rectangle's top, left, bottom and right. This one is anchored at (1, 0) and spans rows
    // 1..2 and columns 0..1. With column 0 fixed, two fixed rows would put the anchor in the
    // heading corner, so that change is refused.
    ASSERT_TRUE(table->AddMergeRange({1, 0, 1, 0, 2, 1}));
    EXPECT_FALSE(table->SetFixedRowCount(2));
    EXPECT_EQ(table->GetFixedRowCount(), 0);
    EXPECT_TRUE(table->SetFixedRowCount(1));
    ExpectConsistent(*table);
}

TEST(GridModel, ShrinkingCutsBackOrDropsMergesAndSums)
{
    auto table = Table(6, 4);
    ASSERT_TRUE(table->AddMergeRange({1, 1, 1, 1, 4, 2})); // cut back to rows 1..2
    ASSERT_TRUE(table->AddMergeRange({5, 0, 5, 0, 5, 1})); // starts below row 2: dropped
    ASSERT_TRUE(table->AddMergeRange({2, 3, 2, 3, 3, 3})); // left with one cell: dropped
    ASSERT_TRUE(table->AddSumCell({0, 1, 4, 5}));          // target beyond: dropped
    ASSERT_TRUE(table->AddSumCell({1, 0, 4, 0}));          // cut back to rows 0..2
    ASSERT_TRUE(table->SetCursorCell(4, 1));

    // Shrinking to 3 rows also clears the cursor, which was on row 4.
    ASSERT_TRUE(table->SetRowCount(3));
    EXPECT_EQ(table->GetMergeRanges(), (std::vector<MergeRange>{{1, 1, 1, 1, 2, 2}}));
    EXPECT_EQ(table->GetSumCells(), (std::vector<SumCell>{{1, 0, 2, 0}}));
    EXPECT_EQ(table->GetCursorCell(), CellCoord());
    ExpectConsistent(*table);

    ASSERT_TRUE(table->AddFormulaColumn({0, 3, FormulaOperation::Add, 1}));
    ASSERT_TRUE(table->AddFormulaColumn({0, 1, FormulaOperation::Add, 2}));
    // Cutting the table to two columns drops both formula columns and cuts the merge back to
    // column 1.
    ASSERT_TRUE(table->SetColumnCount(2));
    EXPECT_EQ(table->GetMergeRanges(), (std::vector<MergeRange>{{1, 1, 1, 1, 2, 1}}));
    EXPECT_TRUE(table->GetFormulaColumns().empty());
    ExpectConsistent(*table);
}

TEST(GridModel, InsertedAndRemovedRowsMoveMergedRanges)
{
    auto table = Table(6, 3);
    ASSERT_TRUE(table->AddMergeRange({1, 0, 1, 0, 2, 1})); // spans rows 1..2
    ASSERT_TRUE(table->AddMergeRange({4, 1, 4, 1, 4, 2})); // below

    // Inserting at row 2 stretches the first range to rows 1..3 and moves the second range from
    // row 4 to row 5.
    ASSERT_TRUE(table->InsertRowAt(2, 20)); // inside the first range, above the second
    EXPECT_EQ(table->GetMergeRanges(), (std::vector<MergeRange>{{1, 0, 1, 0, 3, 1}, {5, 1, 5, 1, 5, 2}}));
    EXPECT_TRUE(table->GetCellState(2, 1) & CellState::MergedAway) << "the new cell is covered";
    ExpectConsistent(*table);

    ASSERT_TRUE(table->RemoveRowAt(1)); // the anchor row: the range keeps its next row
    EXPECT_EQ(table->GetMergeRanges(), (std::vector<MergeRange>{{1, 0, 1, 0, 2, 1}, {4, 1, 4, 1, 4, 2}}));
    ExpectConsistent(*table);

    ASSERT_TRUE(table->RemoveRowAt(4)); // the second range's only row
    ASSERT_TRUE(table->RemoveRowAt(2)); // the first range is down to one row, still two cells
    EXPECT_EQ(table->GetMergeRanges(), (std::vector<MergeRange>{{1, 0, 1, 0, 1, 1}}));
    ExpectConsistent(*table);
}

TEST(GridModel, AddMergeRangeChecksItsRectangle)
{
    auto table = Table(3, 3);
    EXPECT_FALSE(table->AddMergeRange({0, 0, 0, 0, 0, 0})) << "one cell";
    EXPECT_FALSE(table->AddMergeRange({2, 2, 0, 0, 1, 1})) << "anchor outside";
    EXPECT_FALSE(table->AddMergeRange({0, 0, 0, 0, 3, 1})) << "beyond the last row";
    EXPECT_FALSE(table->AddMergeRange({0, 0, 1, 1, 0, 0})) << "inverted";
    EXPECT_TRUE(table->GetMergeRanges().empty());
}

// Every place holds a cell of its own through inserts, removals and resizes, and none is
// left once the table is cleared. A cell kept past its row (or freed twice) fails the
// sanitizer build, which allocates each cell on its own.
TEST(GridModel, EveryPlaceHoldsACellOfItsOwnAndClearingFreesThemAll)
{
    CGridCtrl table;
    table.SetColumnCount(3);
    table.SetRowCount(4);
    table.InsertRowAt(1, 20);
    table.RemoveRowAt(0);
    table.SetColumnCount(2);
    table.SetRowCount(6);
    std::set<const CGridCell*> cells;
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (int column = 0; column < table.GetColumnCount(); ++column)
            cells.insert(table.GetCell(row, column));
    cells.erase(nullptr);
    // With nullptr taken out, 12 means the 6 by 2 places hold 12 distinct cells.
    EXPECT_EQ(cells.size(), 12u);
    table.Clear();
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetCell(0, 0), nullptr);
}

TEST(GridModel, WindowFontBecomesEveryCellsFontAndSetsDefaultSizes)
{
    auto table = Table(2, 2);
    LogFont custom = DefaultCellFont();
    custom.weight = kFontWeightBold;
    table->SetCellFont(0, 0, custom);

    LogFont font = DefaultCellFont();
    font.height = -16;
    // The window font replaces every cell's font, including the custom bold one. From these
    // metrics the default row height becomes 16+4+1 = 21 and the default column width 2*(4+6*7) =
    // 92.
    table->ApplyWindowFont(font, {16, 1, 4, 7});
    EXPECT_EQ(table->GetDefaultFont(), font);
    EXPECT_EQ(table->GetCellFont(0, 0), font);
    EXPECT_EQ(table->GetCellFont(1, 1), font);
    EXPECT_EQ(table->GetDefaultRowHeight(), 16 + 4 + 1);
    EXPECT_EQ(table->GetDefaultColumnWidth(), 2 * (4 + 6 * 7));
}

TEST(GridModel, PicturesAreKeptAsRgb32AndWrittenBackAsBitmapFiles)
{
    auto table = Table(1, 1);
    // An ARGB32 picture is stored as RGB32. Written back, it is a 24-bit BMP: 54 header bytes plus
    // two rows, each holding 9 pixel bytes padded to 12.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(table->SetCellPicture(0, 0, picture));
    EXPECT_EQ(table->GetCellPicture(0, 0).format(), QImage::Format_RGB32);
    const QByteArray bytes = table->GetCellPictureBytes(0, 0);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(bytes.size(), 54 + 2 * 12);

    // Bytes that do not decode are accepted and clear the picture; a write to row 1, which does
    // not exist, is refused.
    EXPECT_TRUE(table->SetCellPictureBytes(0, 0, "not a picture"));
    EXPECT_FALSE(table->HasCellPicture(0, 0));
    EXPECT_TRUE(table->GetCellPictureBytes(0, 0).isEmpty());
    EXPECT_FALSE(table->SetCellPictureBytes(1, 0, bytes));
}

TEST(GridModel, TheCursorStateBitFollowsTheCursorCell)
{
    auto table = Table(3, 2);
    table->SetFixedRowCount(1);
    ASSERT_TRUE(table->SetCursorCell(1, 1));
    EXPECT_FALSE(table->SetCursorCell(0, 1)) << "heading row";
    EXPECT_FALSE(table->SetCursorCell(1, 2));
    EXPECT_FALSE(table->SetCursorCell(-1, 0)) << "half a cursor";
    EXPECT_EQ(table->GetCursorCell(), (CellCoord{1, 1}));

    // A Cursor bit passed in, as a file may hold one, is dropped from a cell that is not the
    // cursor cell. Clearing the state of the cursor cell still leaves its Cursor bit set.
    table->SetCellState(2, 0, CellState::Cursor | CellState::Selected); // as a file may hold
    EXPECT_EQ(table->GetCellState(2, 0), CellState::Selected);
    table->SetCellState(1, 1, 0);
    EXPECT_EQ(table->GetCellState(1, 1), CellState::Cursor);
    ExpectConsistent(*table);
    // (-1, -1) clears the cursor and takes its bit away, unlike (-1, 0), which was refused above.
    ASSERT_TRUE(table->SetCursorCell(-1, -1));
    EXPECT_EQ(table->GetCellState(1, 1), 0u);
}
