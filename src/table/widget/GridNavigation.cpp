/*
 * Computes keyboard cursor moves within the table body, meaning the cells past the fixed heading
 * rows and columns. Rows and columns with no size are passed over, and merged ranges are left from
 * the edge facing the move. Every answer goes through MergeAnchorOf, so the cursor always rests on
 * a range's anchor. GridMoveForKey maps keys to moves.
 */
#include "GridNavigation.h"

#include "table/model/GridCtrl.h"

#include <algorithm>

namespace {

// Indices first..end-1 of sizes, stepping from start by step (+1 or -1) to the first
// with a size; -1 when there is none.
int Visible(const std::vector<int32_t>& sizes, int start, int step, int first, int end)
{
    // The walk stops at either end of first..end-1. A start outside that range answers -1 at once.
    for (int i = start; i >= first && i < end; i += step)
        if (sizes[size_t(i)] > 0)
            return i;
    return -1;
}

struct Body {
    int firstRow, endRow, firstColumn, endColumn;
};

// A hidden row or column is still a place when nothing visible is left in that direction.
int VisibleOr(int found, int fallback) { return found >= 0 ? found : fallback; }

} // namespace

CellCoord MergeAnchorOf(const CGridCtrl& table, CellCoord cell)
{
    // The empty check avoids a range lookup in tables that have no merges.
    if (table.GetMergeRanges().empty())
        return cell;
    if (const MergeRange* range = table.FindMergeRange(cell.row, cell.column))
        return {range->anchorRow, range->anchorColumn};
    return cell;
}

CellCoord NextCursorCell(const CGridCtrl& table, CellCoord from, GridMove move, int pageRows)
{
    const Body body{table.GetFixedRowCount(), table.GetRowCount(), table.GetFixedColumnCount(), table.GetColumnCount()};
    // A table without a body row or column has nowhere to put the cursor.
    if (body.firstRow >= body.endRow || body.firstColumn >= body.endColumn)
        return {};
    const auto& heights = table.RowHeights();
    const auto& widths = table.ColumnWidths();
    const auto rowFrom = [&](int start, int step) { return Visible(heights, start, step, body.firstRow, body.endRow); };
    const auto columnFrom = [&](int start, int step) {
        return Visible(widths, start, step, body.firstColumn, body.endColumn);
    };
    // These are the outermost visible body cells. When every row or column is hidden, the body's
    // edge stands in for them.
    const int firstRow = VisibleOr(rowFrom(body.firstRow, 1), body.firstRow);
    const int firstColumn = VisibleOr(columnFrom(body.firstColumn, 1), body.firstColumn);
    const int lastRow = VisibleOr(rowFrom(body.endRow - 1, -1), body.endRow - 1);
    const int lastColumn = VisibleOr(columnFrom(body.endColumn - 1, -1), body.endColumn - 1);

    // A missing, stale or heading cursor restarts at the first body cell, whatever the move.
    if (from.IsNone() || !table.IsValidCell(from.row, from.column) || table.IsHeadingCell(from.row, from.column))
        return MergeAnchorOf(table, {firstRow, firstColumn});

    // A merged range is left from its far edge in the direction of the move.
    int top = from.row, bottom = from.row, left = from.column, right = from.column;
    // Leaving from the range's edges skips its covered cells. For example, from a range over rows
    // 3 to 5, Down searches from row 6.
    if (const MergeRange* range = table.GetMergeRanges().empty() ? nullptr
                                                                 : table.FindMergeRange(from.row, from.column)) {
        top = range->top;
        bottom = range->bottom;
        left = range->left;
        right = range->right;
    }

    CellCoord to = from;
    switch (move) {
    // When nothing visible lies further in that direction, the cursor keeps its row or column.
    case GridMove::Up: to.row = VisibleOr(rowFrom(top - 1, -1), from.row); break;
    case GridMove::Down: to.row = VisibleOr(rowFrom(bottom + 1, 1), from.row); break;
    case GridMove::Left: to.column = VisibleOr(columnFrom(left - 1, -1), from.column); break;
    case GridMove::Right: to.column = VisibleOr(columnFrom(right + 1, 1), from.column); break;
    case GridMove::PageUp: {
        // pageRows below 1 still moves one row. For example, from row 12 with pageRows 10 and one
        // heading row, the target is row 2; if row 2 is hidden, the search goes up first, then
        // down.
        const int target = std::max(body.firstRow, from.row - std::max(pageRows, 1));
        to.row = VisibleOr(rowFrom(target, -1), VisibleOr(rowFrom(target, 1), from.row));
        break;
    }
    case GridMove::PageDown: {
        // The sum is taken in 64 bits so a huge pageRows cannot overflow before the clamp to the
        // last row.
        const int target = int(std::min<int64_t>(body.endRow - 1, int64_t(from.row) + std::max(pageRows, 1)));
        to.row = VisibleOr(rowFrom(target, 1), VisibleOr(rowFrom(target, -1), from.row));
        break;
    }
    case GridMove::RowStart: to.column = firstColumn; break;
    case GridMove::RowEnd: to.column = lastColumn; break;
    case GridMove::First: to = {firstRow, firstColumn}; break;
    case GridMove::Last: to = {lastRow, lastColumn}; break;
    case GridMove::Next:
        // Next wraps to the first visible column of the next visible row. On the last visible
        // cell, the cursor stays put.
        if (const int column = columnFrom(right + 1, 1); column >= 0)
            to.column = column;
        else if (const int row = rowFrom(bottom + 1, 1); row >= 0)
            to = {row, firstColumn};
        break;
    case GridMove::Previous:
        if (const int column = columnFrom(left - 1, -1); column >= 0)
            to.column = column;
        else if (const int row = rowFrom(top - 1, -1); row >= 0)
            to = {row, lastColumn};
        break;
    }
    const CellCoord anchor = MergeAnchorOf(table, to);
    // A range anchored among the headings cannot hold the cursor.
    return table.IsHeadingCell(anchor.row, anchor.column) ? from : anchor;
}

std::optional<GridMove> GridMoveForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl only changes Home and End.
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up: return GridMove::Up;
    case Qt::Key_Down: return GridMove::Down;
    case Qt::Key_Left: return GridMove::Left;
    case Qt::Key_Right: return GridMove::Right;
    case Qt::Key_PageUp: return GridMove::PageUp;
    case Qt::Key_PageDown: return GridMove::PageDown;
    case Qt::Key_Home: return ctrl ? GridMove::First : GridMove::RowStart;
    case Qt::Key_End: return ctrl ? GridMove::Last : GridMove::RowEnd;
    // Tab with Shift and Backtab both mean Previous, since platforms report Shift+Tab either way.
    case Qt::Key_Tab: return modifiers & Qt::ShiftModifier ? GridMove::Previous : GridMove::Next;
    case Qt::Key_Backtab: return GridMove::Previous;
    default: return std::nullopt;
    }
}
