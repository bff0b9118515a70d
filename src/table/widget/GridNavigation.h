#pragma once
#include "table/model/GridTypes.h"

#include <QtCore/qnamespace.h>
#include <optional>

class CGridCtrl;

// The keyboard's moves of the cursor cell.
enum class GridMove {
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    RowStart, // Home
    RowEnd,   // End
    First,    // Ctrl+Home
    Last,     // Ctrl+End
    Next,     // Tab: the next column, then the first of the next row
    Previous, // Shift+Tab
};

// The move a key asks for (Tab and Shift+Tab included), or nullopt.
std::optional<GridMove> GridMoveForKey(int key, Qt::KeyboardModifiers modifiers);

// Where the cursor goes from `from` by `move`, staying in the body (never on a heading
// cell), passing over rows and columns of no size and over the hidden cells of a merged
// range, which the cursor takes by its anchor. A move that cannot go further answers
// `from`; without a cursor every move starts at the first body cell. (-1, -1) when the
// table has no body cell. pageRows is how many rows Page Up / Page Down pass.
CellCoord NextCursorCell(const CGridCtrl& table, CellCoord from, GridMove move, int pageRows);

// The cell that stands for (row, column): the anchor of the merged range that covers it,
// else the cell itself.
CellCoord MergeAnchorOf(const CGridCtrl& table, CellCoord cell);
