/*
 * Drives GridWidget through the DataGrid fixture with simulated mouse, key and wheel input. It
 * checks the cursor, the selection, the sizes, the scroll position and the counters the fixture
 * keeps in events. A press moves the cursor at once but reports the move only on release, and only
 * when the cell changed; keys report each move that actually happens. Heading clicks, block and
 * row selection, and resizing depend on table properties that tests write between gestures. Row
 * insertions and a shrunken row count reach the scroll bars once events are processed.
 */
#include "GridFixture.h"

#include "table/model/SystemColors.h"
#include "table/model/TableOperations.h"

#include <QScrollBar>
#include <QWheelEvent>

TEST_F(DataGrid, AClickMovesTheCursorAndReportsItOnceTheButtonIsReleased)
{
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, Centre(3, 1));
    EXPECT_EQ(Cursor(), (CellCoord{3, 1}));
    // The cursor is already at (3, 1) on press, yet cursorMoved stays 0 until the release.
    EXPECT_EQ(events.cursorMoved, 0) << "not before the release";

    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, Centre(3, 1));
    EXPECT_EQ(events.cursorMoved, 1);
    EXPECT_EQ(events.released, 1);
    EXPECT_EQ(events.clicked, 1);

    // Click presses and releases on the cell the cursor already holds, so released and clicked
    // count again but cursorMoved does not.
    Click(3, 1);
    EXPECT_EQ(events.cursorMoved, 1) << "the same cell is not reported again";
    EXPECT_EQ(events.released, 2) << "every release is";

    Click(5, 2);
    EXPECT_EQ(Cursor(), (CellCoord{5, 2}));
    EXPECT_EQ(events.cursorMoved, 2);
}

TEST_F(DataGrid, KeysReportEveryMoveOfTheCursor)
{
    Click(1, 1);
    const int afterClick = events.cursorMoved;
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        CellCoord to;
        bool moves;
    } const steps[] = {
        {Qt::Key_Down, {}, {2, 1}, true},
        {Qt::Key_Right, {}, {2, 2}, true},
        {Qt::Key_Right, {}, {2, 2}, false}, // last column
        {Qt::Key_Left, {}, {2, 1}, true},
        {Qt::Key_Left, {}, {2, 1}, false}, // the row-number column is a heading
        {Qt::Key_Up, {}, {1, 1}, true},
        {Qt::Key_Up, {}, {1, 1}, false}, // the heading row
        {Qt::Key_End, {}, {1, 2}, true},
        {Qt::Key_Tab, {}, {2, 1}, true}, // wraps to the next row
        {Qt::Key_Backtab, Qt::ShiftModifier, {1, 2}, true},
        {Qt::Key_End, Qt::ControlModifier, {12, 2}, true},
        {Qt::Key_Down, {}, {12, 2}, false},
        {Qt::Key_Home, {}, {12, 1}, true},
        {Qt::Key_Home, Qt::ControlModifier, {1, 1}, true},
    };
    // Only steps that really move add to the expected count, so a key blocked at an edge must
    // leave cursorMoved unchanged. Ctrl+End reaching (12, 2) shows the body here is rows 1 to 12
    // and columns 1 to 2.
    int expected = afterClick;
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(step.modifiers, Qt::Key(step.key))).toString().toStdString());
        Key(step.key, step.modifiers);
        expected += step.moves ? 1 : 0;
        EXPECT_EQ(Cursor(), step.to);
        EXPECT_EQ(events.cursorMoved, expected);
    }
}

TEST_F(DataGrid, PageDownMovesByTheRowsOnScreenAndKeepsTheCursorVisible)
{
    // Ctrl+End later reaches row 2000, so after Build the table holds 2000 body rows.
    Build(2000);
    Click(1, 1);
    Key(Qt::Key_PageDown);
    // The step is counted from row 1 and must fall between 6 and 13 rows, as the message's
    // estimate allows.
    const int moved = Cursor().row - 1;
    EXPECT_GT(moved, 5);
    EXPECT_LT(moved, 14) << "300 pixels hold about eleven rows of 24";
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Cursor(), (CellCoord{2000, 2}));
    // Ctrl+End scrolls until the whole last cell lies inside the viewport, with the bar at its
    // maximum; Ctrl+Home scrolls back to 0.
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->CellRect(2000, 2)));
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(DataGrid, HeadingClicksMoveToTheFirstBodyCellOfTheirRowOrColumn)
{
    struct Case {
        const char* name;
        CellCoord heading;
        CellCoord cursor;
        CellCoord selected;
        CellCoord notSelected;
    } const cases[] = {
        {"column heading", {0, 2}, {1, 2}, {9, 2}, {9, 1}},
        {"row heading", {6, 0}, {6, 1}, {6, 2}, {5, 1}},
        {"corner", {0, 0}, {1, 1}, {12, 2}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case from (4, 1) makes the heading click a real move, so cursorMoved must
        // rise by exactly one. A column heading selects its column, a row heading its row, and the
        // corner everything; the corner case has no unselected cell to check.
        Click(4, 1);
        const int before = events.cursorMoved;
        Click(c.heading.row, c.heading.column);
        EXPECT_EQ(Cursor(), c.cursor);
        EXPECT_EQ(events.cursorMoved, before + 1);
        EXPECT_EQ(events.headingClicked.back(), c.heading);
        EXPECT_TRUE(grid->IsCellSelected(c.selected.row, c.selected.column));
        if (!c.notSelected.IsNone()) {
            EXPECT_FALSE(grid->IsCellSelected(c.notSelected.row, c.notSelected.column));
        }
    }
}

TEST_F(DataGrid, HeadingClicksStayPutWhenSwitchedOffOrHandled)
{
    Click(4, 1);
    // With ProcessClickFixed at 0 a heading click leaves the cursor where it is.
    table->WriteProperty(GridProperty::ProcessClickFixed, 0);
    Click(0, 2);
    EXPECT_EQ(Cursor(), (CellCoord{4, 1}));

    table->WriteProperty(GridProperty::ProcessClickFixed, 1);
    // The fixture now tells the widget that it handled heading clicks, so the cursor stays put.
    // Both heading clicks are still reported, which makes two in headingClicked.
    events.handleHeadingClicks = true;
    Click(0, 2);
    EXPECT_EQ(Cursor(), (CellCoord{4, 1})) << "the application took the click";
    EXPECT_EQ(events.headingClicked.size(), 2u);
}

TEST_F(DataGrid, BlockSelectionFollowsShiftWhenAllowed)
{
    Click(2, 1);
    Click(4, 2, Qt::ShiftModifier);
    EXPECT_FALSE(grid->IsCellSelected(3, 2)) << "CanSelection is off in the data table";

    table->WriteProperty(GridProperty::CanSelection, 1);
    Click(2, 1);
    Click(4, 2, Qt::ShiftModifier);
    // Shift-clicking from (2, 1) to (4, 2) selects rows 2 to 4 in both body columns and leaves
    // rows 1 and 5 out.
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(grid->IsCellSelected(row, column), row >= 2 && row <= 4) << row << "," << column;
    // Shift+Down moves the block's end to row 5, so that row joins the selection.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(grid->IsCellSelected(5, 1));

    // Selected cells are drawn in the selection colours.
    table->WriteProperty(GridProperty::SelectBkColor, int32_t(ToColorRef(0, 200, 0)));
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->CellRect(3, 2);
    // The pixel 3 in from the cell's corner is taken from a fresh grab after the colour change, so
    // it shows the new selection colour.
    EXPECT_EQ(shot.pixelColor(cell.left() + 3, cell.top() + 3), QColor(0, 200, 0));
}

TEST_F(DataGrid, SelectRowSelectsWholeRows)
{
    // With SelectRow a click selects only its own row, and a key move carries the selected row
    // along with the cursor.
    table->WriteProperty(GridProperty::SelectRow, 1);
    Click(3, 2);
    EXPECT_TRUE(grid->IsCellSelected(3, 1));
    EXPECT_FALSE(grid->IsCellSelected(4, 1));
    Key(Qt::Key_Down);
    EXPECT_TRUE(grid->IsCellSelected(4, 1));
    EXPECT_FALSE(grid->IsCellSelected(3, 1));
}

TEST_F(DataGrid, DraggingAHeadingEdgeResizesWhereAllowed)
{
    const QRect heading = grid->CellRect(0, 1);
    // The press lands on the last pixel of column 1's heading, its resize edge; the drag goes 40
    // pixels right.
    const QPoint edge(heading.right(), heading.center().y());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(grid->viewport(), edge + QPoint(40, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    // The width after the drag is 340, so column 1 started at 300. The change is reported once,
    // for column 1.
    EXPECT_EQ(table->GetColumnWidth(1), 340);
    EXPECT_EQ(events.columnWidthChanged, std::vector<int>{1});

    const QRect rowHeading = grid->CellRect(2, 0);
    const QPoint rowEdge(rowHeading.center().x(), rowHeading.bottom());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rowEdge);
    // Dragging row 2's bottom edge 30 pixels up would leave less than MinimumCellSize, so the
    // height stops at that minimum.
    QTest::mouseMove(grid->viewport(), rowEdge + QPoint(0, -30));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, rowEdge + QPoint(0, -30));
    EXPECT_EQ(table->GetRowHeight(2), table->MinimumCellSize()) << "the minimum size rule applies";
    EXPECT_EQ(events.rowHeightChanged, std::vector<int>{2});

    table->WriteProperty(GridProperty::IsResizeWidth, 0);
    // The edge is read again because column 1 is now wider. With IsResizeWidth at 0 the same drag
    // leaves the width at 340.
    const QPoint newEdge(grid->CellRect(0, 1).right(), heading.center().y());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, newEdge);
    QTest::mouseMove(grid->viewport(), newEdge + QPoint(40, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, newEdge + QPoint(40, 0));
    EXPECT_EQ(table->GetColumnWidth(1), 340);
}

TEST_F(DataGrid, TheWheelScrollsTheBodyWhileHeadingsStay)
{
    Build(500);
    const QPoint inside = Centre(3, 1);
    // An angle delta of −120 on y is one wheel notch scrolling down.
    QWheelEvent wheel(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    // The heading row stays at y 0 while body row 1 slides under it, and a point 5 pixels from the
    // top still hits the heading.
    EXPECT_EQ(grid->CellRect(0, 1).top(), 0) << "the heading row stays";
    EXPECT_LT(grid->CellRect(1, 1).top(), grid->CellRect(0, 1).bottom()) << "row 1 went under it";
    EXPECT_EQ(grid->CellAt(QPoint(100, 5)), (CellCoord{0, 1}));
}

TEST_F(DataGrid, ACellCoveredByAMergedRangeStandsForItsAnchor)
{
    // After the merge, both (2, 1) and (3, 2) report the anchor's rectangle, whose height is rows
    // 2 and 3 together. A click on a covered cell puts the cursor on the anchor, and Down leaves
    // from row 3, the far edge.
    ASSERT_TRUE(table->AddMergeRange({2, 1, 2, 1, 3, 2}));
    EXPECT_EQ(grid->CellRect(3, 2), grid->CellRect(2, 1));
    EXPECT_EQ(grid->CellRect(2, 1).height(), table->GetRowHeight(2) + table->GetRowHeight(3));
    Click(3, 2);
    EXPECT_EQ(Cursor(), (CellCoord{2, 1}));
    Key(Qt::Key_Down);
    EXPECT_EQ(Cursor(), (CellCoord{4, 1})) << "out of the range from its far edge";
}

TEST_F(DataGrid, StructuralChangesReachTheScrollBars)
{
    const int before = grid->verticalScrollBar()->maximum();
    for (int i = 0; i < 100; ++i)
        InsertRow(*table);
    QCoreApplication::processEvents();
    // 100 rows of 24 pixels would add 2400 to the maximum; checking for more than 90 × 24 = 2160
    // leaves some slack.
    EXPECT_GT(grid->verticalScrollBar()->maximum(), before + 90 * 24);
    // A row count of 1 keeps only the heading row, so nothing is left to scroll and the cursor
    // becomes (-1, -1).
    table->WriteProperty(GridProperty::RowCount, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Cursor(), (CellCoord{-1, -1}));
    Key(Qt::Key_Down); // no body cell: nothing to move to, nothing breaks
    EXPECT_EQ(Cursor(), (CellCoord{-1, -1}));
}
