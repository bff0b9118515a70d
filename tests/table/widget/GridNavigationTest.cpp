/*
 * Tests NextCursorCell's cursor moves and GridGeometry's position lookups against the small table
 * that Table() builds. That table has one heading row and one heading column, a row 3 with no
 * height, a column 3 with no width, and a merged block over rows 4 and 5, columns 1 and 2. The
 * navigation test runs a list of start cells and moves through NextCursorCell with 10 as the last
 * argument. Each case expects a landing cell that stays in the body, passes over sizeless lines
 * and lands on the merge's anchor. The geometry test gives each shown row a height, rebuilds the
 * geometry and maps y positions to rows.
 */
#include "table/widget/GridNavigation.h"
#include "table/model/GridCtrl.h"
#include "table/widget/GridGeometry.h"

#include <gtest/gtest.h>

namespace {

// Six rows and five columns under one heading row and column; row 3 and column 3 have no
// size, and (4, 1)..(5, 2) are merged.
std::unique_ptr<CGridCtrl> Table()
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(5);
    // Seven rows count heading row 0, so the body rows are 1 to 6; the five columns give body
    // columns 1 to 4.
    table->SetRowCount(7);
    table->SetFixedRowCount(1);
    table->SetFixedColumnCount(1);
    table->SetRowHeight(3, 0, true);
    table->SetColumnWidth(3, 0, true);
    table->AddMergeRange({4, 1, 4, 1, 5, 2});
    return table;
}

} // namespace

TEST(GridNavigation, MovesStayInTheBodyAndPassOverHiddenAndMergedCells)
{
    const auto table = Table();
    struct Case {
        const char* name;
        CellCoord from;
        GridMove move;
        CellCoord to;
    } const cases[] = {
        {"no cursor: the first body cell", {}, GridMove::Down, {1, 1}},
        {"down", {1, 2}, GridMove::Down, {2, 2}},
        {"over a row of no height", {2, 4}, GridMove::Down, {4, 4}},
        {"into a merged range: its anchor", {2, 2}, GridMove::Down, {4, 1}},
        {"out of a merged range from its far edge", {4, 1}, GridMove::Down, {6, 1}},
        {"right out of the range", {4, 1}, GridMove::Right, {4, 4}},
        {"over a column of no width", {1, 2}, GridMove::Right, {1, 4}},
        {"not into the heading column", {1, 1}, GridMove::Left, {1, 1}},
        {"not into the heading row", {1, 1}, GridMove::Up, {1, 1}},
        {"last row stays", {6, 4}, GridMove::Down, {6, 4}},
        {"tab wraps", {1, 4}, GridMove::Next, {2, 1}},
        {"shift tab wraps back", {2, 1}, GridMove::Previous, {1, 4}},
        {"tab at the very end stays", {6, 4}, GridMove::Next, {6, 4}},
        {"row start", {2, 4}, GridMove::RowStart, {2, 1}},
        {"row end", {2, 1}, GridMove::RowEnd, {2, 4}},
        {"first", {6, 4}, GridMove::First, {1, 1}},
        {"last", {1, 1}, GridMove::Last, {6, 4}},
        {"page down stops at the end", {1, 4}, GridMove::PageDown, {6, 4}},
        {"page up stops at the start", {6, 4}, GridMove::PageUp, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A worked case, "into a merged range": down from (2, 2) passes row 3, which has no
        // height, and meets (4, 2) inside the merge, so the expected cell is the anchor (4, 1).
        // Going down from (4, 1) leaves from row 5, the merge's far edge, and lands on row 6.
        EXPECT_EQ(NextCursorCell(*table, c.from, c.move, 10), c.to);
    }
}

TEST(GridNavigation, ATableWithoutBodyCellsHasNowhereToGo)
{
    CGridCtrl table;
    table.SetColumnCount(3);
    table.SetRowCount(1);
    table.SetFixedRowCount(1);
    // Only heading row 0 exists, so there is no body cell at all; the empty CellCoord is the "no
    // cursor" start.
    EXPECT_TRUE(NextCursorCell(table, {}, GridMove::Down, 1).IsNone());
}

TEST(GridGeometry, FindsRowsAndColumnsByPosition)
{
    const auto table = Table();
    // The heading row is 20 high and rows 1, 2, 4, 5 and 6 are 10 each, so the total is 20 + 5 ×
    // 10 = 70, while row 3 stays at 0.
    table->SetRowHeight(0, 20, true);
    for (int row = 1; row < 7; ++row)
        if (row != 3)
            table->SetRowHeight(row, 10, true);
    GridGeometry geometry;
    geometry.Rebuild(*table);
    EXPECT_EQ(geometry.FixedHeight(), 20);
    EXPECT_EQ(geometry.TotalHeight(), 70);
    struct Case {
        int64_t y;
        int row;
    } const cases[] = {{0, -1}, {19, -1}, {20, 1}, {29, 1}, {30, 2}, {40, 4}, {69, 6}, {70, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(geometry.RowAt(c.y, 1, 7), c.row) << "row 3 has no height and holds nothing";
    }
    // The last two arguments bound the rows searched: here only the heading row, which holds y 5.
    EXPECT_EQ(geometry.RowAt(5, 0, 1), 0);
}
