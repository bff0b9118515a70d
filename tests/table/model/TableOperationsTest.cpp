/*
 * Checks the operations that work on a whole CGridCtrl rather than one cell. These insert and
 * delete rows while keeping the cursor in place, reset a table to its design record, align ranges,
 * and change a column's kind or picture mode. Each test builds the main window's data or layout
 * table, applies one operation, and checks texts, cursor, formats or kind records, most ending
 * with ExpectConsistent. Row and column numbers are absolute, so in the data table the data rows
 * start at 1, after the heading row.
 */
#include "table/model/TableOperations.h"
#include "GridInvariants.h"
#include "table/model/DesignedTables.h"

#include <gtest/gtest.h>

namespace {

// The data table (one heading row and column, three columns) with one data row per text,
// each text in column 0.
std::unique_ptr<CGridCtrl> DataTable(std::initializer_list<const char*> rows)
{
    // Each text is appended through InsertRow with no position; EXPECT rather than ASSERT lets the
    // helper still return the table if an insert fails.
    auto table = CreateDesignedTable(DataTableDesign());
    for (const char* text : rows)
        EXPECT_TRUE(InsertRow(*table, GbkText(text)));
    return table;
}

std::vector<QByteArray> Column(const CGridCtrl& table, int column)
{
    std::vector<QByteArray> texts;
    // Starting at the first non-fixed row leaves the heading row out.
    for (int row = table.GetFixedRowCount(); row < table.GetRowCount(); ++row)
        texts.push_back(table.GetCellText(row, column));
    return texts;
}

} // namespace

TEST(InsertRow, PositionsOutsideTheDataRowsAppend)
{
    struct Case {
        std::optional<int> position;
        std::vector<QByteArray> expected;
    };
    // The data rows are 1 to 3, and a position from 1 to 3 inserts before that row. No position,
    // one past the last row (4), a row beyond the table (9), the heading row 0 and -1 all append.
    const Case cases[] = {
        {std::nullopt, {"A", "B", "C", "X"}},
        {4, {"A", "B", "C", "X"}},
        {9, {"A", "B", "C", "X"}},
        {0, {"A", "B", "C", "X"}},
        {-1, {"A", "B", "C", "X"}},
        {1, {"X", "A", "B", "C"}},
        {3, {"A", "B", "X", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.value_or(-99));
        auto table = DataTable({"A", "B", "C"});
        ASSERT_TRUE(InsertRow(*table, GbkText("X"), c.position));
        EXPECT_EQ(Column(*table, 0), c.expected);
        ExpectConsistent(*table);
    }
}

TEST(InsertRow, NewRowsAreExactlyAsHighAsRowZero)
{
    auto layout = CreateDesignedTable(LayoutTableDesign());
    // LineWidth 100 would raise a written row height to at least 106, but InsertRow copies row 0's
    // 64 as it is.
    layout->WriteProperty(GridProperty::LineWidth, 100);
    layout->SetRowHeight(0, 64, true);
    ASSERT_TRUE(InsertRow(*layout, GbkText()));
    EXPECT_EQ(layout->GetRowHeight(1), 64) << "no minimum rule for inserted rows";

    // A table that already has a heading column gets no heading row added: InsertRow makes just
    // the one row.
    CGridCtrl headingColumnOnly; // no row 0: 24
    headingColumnOnly.SetFixedColumnCount(1);
    ASSERT_TRUE(InsertRow(headingColumnOnly));
    EXPECT_EQ(headingColumnOnly.RowHeights(), (std::vector<int32_t>{24}));
}

TEST(InsertRow, AnEmptyTableGetsAHeadingRowAndColumnFirst)
{
    CGridCtrl table;
    // With no heading row or column, InsertRow adds both before the data row. Both rows take the
    // default height of 30, and the text goes into row 1, column 0.
    table.SetDefaultRowHeight(30);
    ASSERT_TRUE(InsertRow(table, GbkText("x")));
    EXPECT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetColumnCount(), 1);
    EXPECT_EQ(table.GetFixedRowCount(), 1);
    EXPECT_EQ(table.GetFixedColumnCount(), 1);
    EXPECT_EQ(table.RowHeights(), (std::vector<int32_t>{30, 30}));
    EXPECT_EQ(table.GetCellText(1, 0), QByteArray("x"));
    ExpectConsistent(table);
}

TEST(InsertRow, TheCursorKeepsItsPlace)
{
    auto table = DataTable({"A", "B"});
    // The cursor sits on B in row 2; the insert at row 1 pushes B to row 3 while the cursor keeps
    // its coordinates.
    ASSERT_TRUE(table->SetCursorCell(2, 1));
    ASSERT_TRUE(InsertRow(*table, GbkText("X"), 1));
    EXPECT_EQ(table->GetCursorCell(), (CellCoord{2, 1}));
    EXPECT_EQ(table->GetCellText(2, 0), QByteArray("A")) << "it now shows the row pushed down";
    ExpectConsistent(*table);
}

TEST(DeleteRow, TheCursorStaysOnItsRowNumberWithinTheDataRows)
{
    struct Case {
        int cursorRow; // -1: none
        int deleted;
        int expected;
    };
    // Data rows are 1 to 4. Deleting the cursor's own row leaves the cursor on the row that moves
    // into its place, or on the new last row when the last one goes. Deleting a row above a cursor
    // on the last row moves it up with its content (4 to 3). Deleting a row below it, or the
    // heading row 0, leaves it where it was. In every case with a cursor, the column stays 2.
    const Case cases[] = {
        {2, 2, 2},                                    // the row that followed
        {4, 4, 3},                                    // the last row: the new last row
        {4, 1, 3},                                    // it was the last row, so it moves up with its content
        {2, 4, 2}, {1, 3, 1}, {-1, 2, -1}, {2, 0, 2}, // a heading row goes: the cursor row is no heading now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursorRow << " " << c.deleted);
        auto table = DataTable({"1", "2", "3", "4"});
        if (c.cursorRow >= 0) {
            ASSERT_TRUE(table->SetCursorCell(c.cursorRow, 2));
        }
        ASSERT_TRUE(DeleteRow(*table, c.deleted));
        EXPECT_EQ(GetCursorRow(*table), c.expected);
        if (c.expected >= 0) {
            EXPECT_EQ(table->GetCursorCell().column, 2);
        }
        ExpectConsistent(*table);
    }
}

TEST(DeleteRow, DeletingTheLastDataRowLeavesNoCursor)
{
    auto table = DataTable({"1"});
    ASSERT_TRUE(table->SetCursorCell(1, 1));
    // Removing the only data row leaves no cursor; afterwards -1 and row 1, which no longer
    // exists, are both refused and the heading row remains.
    ASSERT_TRUE(DeleteRow(*table, 1));
    EXPECT_EQ(GetCursorRow(*table), -1);
    EXPECT_FALSE(DeleteRow(*table, -1));
    EXPECT_FALSE(DeleteRow(*table, 1));
    EXPECT_EQ(table->GetRowCount(), 1);
}

TEST(ResetTable, KeepsTheCountsAndRebuildsFromTheDesignRecord)
{
    // Six data rows plus the heading give the seven rows that the reset keeps.
    auto table = DataTable({"1", "2", "3", "4", "5", "6"});
    SetColumnKind(*table, 2, 2);
    table->SetColumnWidth(1, 200, true);
    table->AddMergeRange({1, 1, 1, 1, 2, 2});
    table->SetCursorCell(3, 1);
    table->WriteProperty(GridProperty::BkColor, 0x00FFFF);
    // ApplyProperty changes the table without writing the record, while WriteProperty above does
    // both, and the reset below tells them apart.
    table->ApplyProperty(GridProperty::LineColor, 0x123456); // as a table file would

    // The reset keeps the row and column counts. It takes heights, widths and fixed counts from
    // the design, clears the cursor, kind records, merges and cell texts, and restores each
    // property from the record.
    ResetTable(*table);
    EXPECT_EQ(table->GetRowCount(), 7);
    EXPECT_EQ(table->GetColumnCount(), 3);
    EXPECT_EQ(table->RowHeights(), std::vector<int32_t>(7, 24)) << "never written: designed";
    EXPECT_EQ(table->ColumnWidths(), std::vector<int32_t>(3, 60));
    EXPECT_EQ(table->GetFixedRowCount(), 1);
    EXPECT_EQ(table->GetFixedColumnCount(), 1);
    EXPECT_EQ(table->GetCursorCell(), CellCoord());
    EXPECT_TRUE(table->GetColumnKindRecords().empty());
    EXPECT_TRUE(table->GetMergeRanges().empty());
    EXPECT_EQ(table->BkColor(), 0x00FFFFu) << "the written value";
    EXPECT_EQ(table->LineColor(), 0xC0C0C0u) << "from the record, not the file";
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(table->GetCellText(row, column).isEmpty());
    ExpectConsistent(*table);
}

TEST(AlignRange, CentresTheHeadingAndRowsInsertedBelowFollow)
{
    auto table = DataTable({});
    // Rows 0 to 1 are accepted though only row 0 exists, because the range is cut to the table,
    // and rows inserted afterwards take the centred format as well.
    ASSERT_TRUE(AlignRange(*table, 0, 0, 1, 2, Alignment::Centre)); // only row 0 exists
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(table->GetCellFormat(0, column), 0x825u);
    InsertRow(*table);
    InsertRow(*table);
    EXPECT_EQ(table->GetCellFormat(2, 1), 0x825u);
}

TEST(AlignRange, AlignmentsAndWordBreaks)
{
    struct Case {
        int alignment;
        uint32_t before;
        uint32_t after;
    };
    // Left, Centre and Right give 0x824, 0x825 and 0x826, and alignment 7 acts like Left. 0x814
    // keeps its other bits and changes only its alignment, while a format of 0 becomes the full
    // 0x825. No last row or column means the single cell (1,1), so (1,2) keeps the data table's
    // 0x824.
    const Case cases[] = {
        {Alignment::Left, 0x825, 0x824},   {Alignment::Centre, 0x824, 0x825},
        {Alignment::Right, 0x824, 0x826},  {7, 0x826, 0x824},
        {Alignment::Right, 0x814, 0x816}, // word-breaking cells keep breaking
        {Alignment::Centre, 0x000, 0x825},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        auto table = DataTable({"a"});
        table->SetCellFormat(1, 1, c.before);
        ASSERT_TRUE(AlignRange(*table, 1, 1, std::nullopt, std::nullopt, c.alignment));
        EXPECT_EQ(table->GetCellFormat(1, 1), c.after);
        EXPECT_EQ(table->GetCellFormat(1, 2), 0x824u) << "outside the range";
    }
}

TEST(AlignRange, RefusesRangesWithoutCellsAndCopiesAnchorsOverMerges)
{
    auto table = DataTable({"a", "b"});
    // The refused ranges are a negative first row, a last row before the first, and a range
    // starting past the table's three rows.
    EXPECT_FALSE(AlignRange(*table, -1, 0, 1, 1, 2));
    EXPECT_FALSE(AlignRange(*table, 1, 1, 0, 1, 2));
    EXPECT_FALSE(AlignRange(*table, 5, 0, 6, 1, 2));
    EXPECT_TRUE(AlignRange(*table, 1, 1, 99, 99, Alignment::Right)) << "cut to the table";
    EXPECT_EQ(table->GetCellFormat(2, 2), 0x826u);

    ASSERT_TRUE(table->AddMergeRange({1, 1, 1, 1, 2, 2}));
    table->SetCellBkColor(1, 1, 0x0000FF);
    table->SetCellMargin(1, 1, 2);
    // Aligning the merge's anchor (1,1) alone spreads its format, background colour and margin
    // over the merged cells, as (2,2), (2,1) and (1,2) show.
    ASSERT_TRUE(AlignRange(*table, 1, 1, std::nullopt, std::nullopt, Alignment::Centre));
    EXPECT_EQ(table->GetCellFormat(2, 2), 0x825u);
    EXPECT_EQ(table->GetCellBkColor(2, 1), 0x0000FFu);
    EXPECT_EQ(table->GetCellMargin(1, 2), 2);
}

TEST(SetColumnKind, RefusesUnknownKindsAndColumns)
{
    auto table = DataTable({"a"});
    // Kinds 0 and 8 are refused, as are column 3, one past the three columns, and column -1, and
    // nothing is recorded.
    EXPECT_FALSE(SetColumnKind(*table, 1, 0));
    EXPECT_FALSE(SetColumnKind(*table, 1, 8));
    EXPECT_FALSE(SetColumnKind(*table, 3, 1));
    EXPECT_FALSE(SetColumnKind(*table, -1, 1));
    EXPECT_TRUE(table->GetColumnKindRecords().empty());
}

TEST(SetColumnKind, BecomingANumberColumnRewritesTheTexts)
{
    struct Case {
        bool showZero;
        QByteArray text;
        QByteArray after;
    };
    // Kind 2 rounds to 0 decimals, so 3.7 becomes 4. Text that is not a number is kept when
    // ShowZeroInNumCell is on and emptied when it is off, and "0" is likewise kept or emptied.
    const Case cases[] = {
        {true, "3.7", "4"}, {true, "abc", "abc"}, {false, "abc", ""},
        {true, "0", "0"},   {false, "0", ""},     {true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showZero << " " << c.text.data());
        auto table = DataTable({"r"});
        // The bool is written as property value 1 or 0.
        table->WriteProperty(GridProperty::ShowZeroInNumCell, c.showZero);
        table->SetCellText(0, 1, "条码");
        table->SetCellText(1, 1, c.text);
        ASSERT_TRUE(SetColumnKind(*table, 1, 2));
        EXPECT_EQ(table->GetCellText(1, 1), c.after);
        EXPECT_EQ(table->GetCellText(0, 1), QByteArray("条码")) << "heading rows stay";
        EXPECT_EQ(table->FindColumnKind(1)->decimals, 0);
    }
}

TEST(SetColumnKind, KindsUndoTheirPredecessors)
{
    auto table = DataTable({"1", "2"});
    table->SetCellText(1, 1, "2024-05-01");
    // Kind 3 gives the column a date format, and moving on to kind 2 then empties its date text.
    SetColumnKind(*table, 1, 3);
    EXPECT_EQ(table->FindColumnKind(1)->dateFormat, QByteArray("%Y-%m-%d"));
    SetColumnKind(*table, 1, 2);
    EXPECT_EQ(table->GetCellText(1, 1), QByteArray()) << "a date column becomes empty";

    // Currency keeps the decimals of the number kind it replaces, and needs no rewrite.
    table->SetColumnDecimals(1, 2);
    // With two decimals set, the "5" is stored as 5.00. Switching to kind 7 keeps both the
    // decimals and that text and adds the ￥ symbol.
    table->SetCellText(2, 1, "5");
    SetColumnKind(*table, 1, 7);
    EXPECT_EQ(table->FindColumnKind(1)->decimals, 2);
    EXPECT_EQ(table->FindColumnKind(1)->currencySymbol, QStringToGbk(QStringLiteral("￥")));
    EXPECT_EQ(table->GetCellText(2, 1), QByteArray("5.00"));

    // Check boxes lose their marks, pictures their pictures, when the kind goes.
    SetColumnKind(*table, 2, 5);
    // Kind 5 holds check marks, and the mark set on (1,2) is gone once the column goes back to
    // kind 1.
    ASSERT_TRUE(SetCellValue(*table, 1, 2, CellValueKind::CheckMark, true));
    SetColumnKind(*table, 2, 1);
    EXPECT_FALSE(table->GetCellCheck(1, 2));

    table->SetCellText(0, 2, "图");
    table->SetCellText(1, 2, "text");
    // Kind 6 empties the column's data cells, keeps the heading text and starts at the TopLeft
    // picture mode; leaving the kind removes the picture set in the meantime.
    SetColumnKind(*table, 2, 6);
    EXPECT_EQ(table->GetCellText(1, 2), QByteArray()) << "picture columns hold no text";
    EXPECT_EQ(table->GetCellText(0, 2), QByteArray("图"));
    EXPECT_EQ(table->GetPictureMode(2), PictureMode::TopLeft);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    table->SetCellPicture(1, 2, picture);
    SetColumnKind(*table, 2, 1);
    EXPECT_FALSE(table->HasCellPicture(1, 2));

    // Items set beforehand become the list of a column made kind 4. After all the changes there is
    // still one kind record each for columns 0, 1 and 2.
    table->SetNewListItems({"甲", "乙"});
    SetColumnKind(*table, 0, 4);
    EXPECT_EQ(table->FindColumnKind(0)->listItems, (std::vector<GbkText>{"甲", "乙"}));
    EXPECT_EQ(table->GetColumnKindRecords().size(), 3u) << "one record per column";
}

TEST(SetPictureMode, MapsModesOneToFiveAndRefusesTheRest)
{
    auto layout = CreateDesignedTable(LayoutTableDesign());
    // Two columns let column 1 serve as the non-picture column checked at the end.
    layout->WriteProperty(GridProperty::ColCount, 2);
    ASSERT_TRUE(SetColumnKind(*layout, 0, 6));
    // Mode 6 is refused and the column keeps the TopLeft mode it got on becoming a picture column;
    // mode 0 is refused too.
    EXPECT_FALSE(SetPictureMode(*layout, 0, 6));
    EXPECT_EQ(layout->GetPictureMode(0), PictureMode::TopLeft) << "the label sheet keeps top-left";
    EXPECT_FALSE(SetPictureMode(*layout, 0, 0));

    const int32_t expected[] = {PictureMode::Tile, PictureMode::Stretch, PictureMode::Centre, PictureMode::TopLeft,
                                PictureMode::Fit};
    // Modes 1 to 5 map in order to Tile, Stretch, Centre, TopLeft and Fit.
    for (int mode = 1; mode <= 5; ++mode) {
        ASSERT_TRUE(SetPictureMode(*layout, 0, mode));
        EXPECT_EQ(layout->GetPictureMode(0), expected[mode - 1]);
    }
    EXPECT_FALSE(SetPictureMode(*layout, 1, 1)) << "not a picture column";
    // After the refused call, column 1 still reports Tile.
    EXPECT_EQ(layout->GetPictureMode(1), PictureMode::Tile);
}

TEST(SetColumnWidth, SetsWidthsExactly)
{
    auto table = DataTable({});
    // Unlike the ColWidth property, which raised a recorded 0 to 6, SetColumnWidth takes 3 and 0
    // as given. A negative width and column 3 are refused, and the refused call leaves the 0 in
    // place.
    EXPECT_TRUE(table->SetColumnWidth(1, 3, true));
    EXPECT_EQ(table->GetColumnWidth(1), 3);
    EXPECT_TRUE(table->SetColumnWidth(1, 0, true));
    EXPECT_FALSE(table->SetColumnWidth(1, -1, true));
    EXPECT_FALSE(table->SetColumnWidth(3, 10, true));
    EXPECT_EQ(table->GetColumnWidth(1), 0);
}
