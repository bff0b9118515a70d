/*
 * Checks a table against its own bookkeeping with gtest assertions, in order: sizes and fixed
 * counts, the cursor, every cell's state flags, then each stored merge, sum, formula and
 * column-kind record. The size checks use ASSERT, which returns from the function on a mismatch,
 * so the later per-cell checks never run against counts that disagree.
 */
#include "GridInvariants.h"

#include <gtest/gtest.h>

void ExpectConsistent(const CGridCtrl& table)
{
    const int rows = table.GetRowCount();
    const int columns = table.GetColumnCount();
    ASSERT_EQ(int(table.RowHeights().size()), rows);
    ASSERT_EQ(int(table.ColumnWidths().size()), columns);
    EXPECT_LE(table.GetFixedRowCount(), rows);
    EXPECT_LE(table.GetFixedColumnCount(), columns);

    const CellCoord cursor = table.GetCursorCell();
    if (!cursor.IsNone()) {
        EXPECT_TRUE(table.IsValidCell(cursor.row, cursor.column));
        EXPECT_FALSE(table.IsHeadingCell(cursor.row, cursor.column)) << "cursor in a heading";
    } else {
        // An absent cursor must equal the default coordinate as a whole, not just be reported as
        // none.
        EXPECT_EQ(cursor, CellCoord()) << "half a cursor";
    }

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const CGridCell* cell = table.GetCell(row, column);
            ASSERT_NE(cell, nullptr) << row << "," << column;
            const uint32_t state = cell->GetState();
            EXPECT_EQ((state & CellState::Heading) != 0, table.IsHeadingCell(row, column))
                << "heading state of " << row << "," << column;
            EXPECT_EQ((state & CellState::Cursor) != 0, (cursor == CellCoord{row, column}))
                << "cursor state of " << row << "," << column;
            const MergeRange* range = table.FindMergeRange(row, column);
            // A cell is an anchor only if its range names this very cell. Other cells of a range
            // must be merged away, and cells outside every range carry neither flag.
            const bool anchor = range && range->anchorRow == row && range->anchorColumn == column;
            EXPECT_EQ(cell->GetMergeAnchor(), anchor) << "anchor flag of " << row << "," << column;
            EXPECT_EQ((state & CellState::MergedAway) != 0, range && !anchor)
                << "merged-away state of " << row << "," << column;
        }
    }

    for (const MergeRange& m : table.GetMergeRanges()) {
        EXPECT_TRUE(table.IsValidCell(m.top, m.left) && table.IsValidCell(m.bottom, m.right));
        EXPECT_TRUE(m.Contains(m.anchorRow, m.anchorColumn));
        // A one-cell range is no merge and must not be stored.
        EXPECT_FALSE(m.IsSingleCell());
    }
    for (const SumCell& s : table.GetSumCells()) {
        EXPECT_TRUE(table.IsValidCell(s.firstRow, s.column) && table.IsValidCell(s.lastRow, s.column)
                    && table.IsValidCell(s.targetRow, s.column));
        EXPECT_LE(s.firstRow, s.lastRow);
    }
    // Only upper bounds are checked for these column indices.
    for (const FormulaColumn& f : table.GetFormulaColumns())
        EXPECT_TRUE(f.columnA < columns && f.columnB < columns && f.resultColumn < columns);
    for (const ColumnKindRecord& k : table.GetColumnKindRecords())
        EXPECT_LT(k.column, columns);
}
