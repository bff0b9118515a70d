/*
 * Tests whether a cell is selected and turns each operator gesture into a selection according to
 * the table's CanSelection and SelectRow flags. GridSelection is a shape plus two corner cells.
 * GridSelectionRules rewrites it: a gesture either starts a new selection around a cell or moves
 * the end of the selection already under way. IsSelected adds the rule that heading cells never
 * count.
 */
#include "GridSelection.h"

#include "table/model/GridCtrl.h"

#include <algorithm>

bool GridSelection::Contains(int row, int column) const
{
    // Either corner may come first. Anchor row 5 with end row 2 covers rows 2 to 5.
    const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    switch (shape) {
    case Shape::Cells: return between(row, anchor.row, end.row) && between(column, anchor.column, end.column);
    case Shape::Rows: return between(row, anchor.row, end.row);
    case Shape::Columns: return between(column, anchor.column, end.column);
    case Shape::None: return false;
    }
    return false;
}

bool GridSelectionRules::IsSelected(int row, int column) const
{
    return !table_.IsHeadingCell(row, column) && selection_.Contains(row, column);
}

void GridSelectionRules::ExtendTo(GridSelection::Shape newShape, CellCoord anchor, CellCoord to)
{
    // An ongoing selection keeps its shape and anchor; only its far corner follows the cursor.
    if (selection_.shape == GridSelection::Shape::None)
        selection_ = {newShape, anchor, to};
    else
        selection_.end = to;
}

void GridSelectionRules::Around(CellCoord cell, GridSelection::Shape shape)
{
    selection_ = shape == GridSelection::Shape::None ? GridSelection{} : GridSelection{shape, cell, cell};
}

GridSelection::Shape GridSelectionRules::RowsOr(GridSelection::Shape other) const
{
    return table_.SelectRow() ? GridSelection::Shape::Rows : other;
}

void GridSelectionRules::KeyMove(CellCoord from, CellCoord to, bool extend)
{
    // With no previous cursor, the selection starts at the destination itself.
    if (extend && table_.CanSelection())
        ExtendTo(RowsOr(GridSelection::Shape::Cells), from.IsNone() ? to : from, to);
    else
        Around(to, RowsOr(GridSelection::Shape::None));
}

void GridSelectionRules::Press(CellCoord cursor, CellCoord cell, bool shift)
{
    // A plain press selects the pressed cell, or its row under SelectRow. Without CanSelection the
    // shape is None, unless SelectRow still makes it Rows.
    if (shift && table_.CanSelection() && !cursor.IsNone())
        ExtendTo(RowsOr(GridSelection::Shape::Cells), cursor, cell);
    else
        Around(cell, RowsOr(table_.CanSelection() ? GridSelection::Shape::Cells : GridSelection::Shape::None));
}

void GridSelectionRules::DragTo(CellCoord cursor, CellCoord cell)
{
    ExtendTo(GridSelection::Shape::Cells, cursor, cell);
}

void GridSelectionRules::HeadingPress(CellCoord target, bool headingRow, bool headingColumn)
{
    // The corner heading selects from target to the table's last cell. A heading row selects
    // columns, and a heading column selects rows.
    if (headingRow && headingColumn)
        selection_ = {GridSelection::Shape::Cells, target, {table_.GetRowCount() - 1, table_.GetColumnCount() - 1}};
    else
        Around(target, headingRow ? GridSelection::Shape::Columns : GridSelection::Shape::Rows);
}

bool GridSelectionRules::SelectAll()
{
    if (!table_.CanSelection())
        return false;
    // The selection runs from the first body cell to the last cell of the table.
    selection_ = {GridSelection::Shape::Cells,
                  {table_.GetFixedRowCount(), table_.GetFixedColumnCount()},
                  {table_.GetRowCount() - 1, table_.GetColumnCount() - 1}};
    return true;
}
