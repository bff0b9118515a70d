/*
 * Tests which grid operations call the table's event callbacks. The fixture builds the data table
 * with three data rows. It counts cursorMoved and leftButtonReleased calls and records the cursor
 * row seen at each cursor event. Moves made by the operator report cursor changes at once.
 * SetCursorCell and table operations move the cursor without an event, and a later mouse release
 * reports the cursor if it differs from the last one reported.
 */
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"

#include <gtest/gtest.h>

namespace {

// The data table with three data rows and counters on its events.
class GridEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        table = CreateDesignedTable(DataTableDesign());
        for (int i = 0; i < 3; ++i)
            InsertRow(*table);
        // The row is read inside the callback, so rowsSeen holds the cursor row after each move,
        // not before it.
        table->Events().cursorMoved = [this] {
            ++cursorEvents;
            rowsSeen.push_back(GetCursorRow(*table));
        };
        table->Events().leftButtonReleased = [this] { ++releases; };
    }

    std::unique_ptr<CGridCtrl> table;
    int cursorEvents = 0;
    int releases = 0;
    std::vector<int> rowsSeen;
};

} // namespace

TEST_F(GridEventsTest, KeyboardMovesReportEveryMove)
{
    // OperatorMovedCursor returns whether the cursor really moved, and cursorMoved fires with each
    // true result: two here.
    EXPECT_TRUE(table->OperatorMovedCursor(1, 1));
    EXPECT_TRUE(table->OperatorMovedCursor(2, 1));
    EXPECT_FALSE(table->OperatorMovedCursor(2, 1)) << "no move, no event";
    EXPECT_FALSE(table->OperatorMovedCursor(0, 1)) << "the heading row takes no cursor";
    EXPECT_FALSE(table->OperatorMovedCursor(9, 1));
    EXPECT_EQ(cursorEvents, 2);
    EXPECT_EQ(rowsSeen, (std::vector<int>{1, 2}));
}

TEST_F(GridEventsTest, MouseReleaseReportsOnlyACursorDifferentFromTheLastReported)
{
    table->OperatorReleasedMouse(); // no cursor yet, none reported
    EXPECT_EQ(cursorEvents, 0);
    EXPECT_EQ(releases, 1);

    table->SetCursorCell(2, 1); // a mouse press moves the cursor silently
    EXPECT_EQ(cursorEvents, 0);
    table->OperatorReleasedMouse();
    EXPECT_EQ(cursorEvents, 1);
    table->OperatorReleasedMouse(); // clicking the same cell again
    EXPECT_EQ(cursorEvents, 1);
    EXPECT_EQ(releases, 3);

    // The keyboard move reports (3, 2) and records it as the last reported cursor, so the release
    // that follows adds no event.
    table->OperatorMovedCursor(3, 2);
    table->OperatorReleasedMouse(); // already reported by the keyboard move
    EXPECT_EQ(cursorEvents, 2);
}

TEST_F(GridEventsTest, OperationsMoveTheCursorSilently)
{
    table->OperatorMovedCursor(3, 1);
    ASSERT_EQ(cursorEvents, 1);
    // None of these operations raise cursorMoved, even though they move or drop the cursor.
    DeleteRow(*table, 3);
    InsertRow(*table, std::nullopt, 1);
    table->WriteProperty(GridProperty::RowCount, 2);
    ResetTable(*table);
    EXPECT_EQ(cursorEvents, 1);

    // The cursor DeleteRow moved is not the one reported: the next release reports it.
    for (int i = 0; i < 3; ++i)
        InsertRow(*table);
    // Deleting row 4 under the cursor leaves it on row 3, which differs from the row 4 last
    // reported, so the release below reports row 3.
    table->OperatorMovedCursor(4, 1);
    DeleteRow(*table, 4);
    ASSERT_EQ(GetCursorRow(*table), 3);
    table->OperatorReleasedMouse();
    EXPECT_EQ(rowsSeen.back(), 3);
}

TEST_F(GridEventsTest, OperatorResizingRaisesItsEventsUnlessSwitchedOff)
{
    std::vector<int> rows;
    table->Events().rowHeightChanged = [&rows](int row) { rows.push_back(row); };
    // A requested height of 2 is raised to 6 by the minimum size rule, and the event still fires
    // for row 1.
    EXPECT_TRUE(table->OperatorResizedRow(1, 2));
    EXPECT_EQ(table->GetRowHeight(1), 6) << "minimum size rule";
    // With IsResizeHeight off, an operator resize is refused and raises no rowHeightChanged.
    table->WriteProperty(GridProperty::IsResizeHeight, 0);
    EXPECT_FALSE(table->OperatorResizedRow(2, 40));
    EXPECT_EQ(rows, (std::vector<int>{1}));

    // RaiseMayEdit answers true with no handler set, and it follows the handler's answer once one
    // is installed.
    EXPECT_TRUE(table->RaiseMayEdit()) << "unbound: editing allowed";
    table->Events().mayEdit = [] { return false; };
    EXPECT_FALSE(table->RaiseMayEdit());
    EXPECT_FALSE(table->RaiseHeadingClicked(0, 1));
}

TEST_F(GridEventsTest, ChangesAreCountedAndObserved)
{
    std::vector<GridChange::Kind> kinds;
    table->SetChangeObserver([&kinds](const GridChange& change) { kinds.push_back(change.kind); });
    // A cell write raises Revision, and the observer gets a change whose first kind is Cell.
    const uint64_t before = table->Revision();
    SetCellValue(*table, 1, 1, CellValueKind::Text, GbkText("x"));
    EXPECT_GT(table->Revision(), before);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), GridChange::Kind::Cell);

    int ended = 0;
    // InsertRow, DeleteRow and ResetTable together call the editing ender three times.
    table->SetEditingEnder([&ended] { ++ended; });
    InsertRow(*table);
    DeleteRow(*table, 1);
    ResetTable(*table);
    EXPECT_EQ(ended, 3);
}
