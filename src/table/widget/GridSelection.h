#pragma once
#include "table/model/GridTypes.h"

class CGridCtrl;

// The cells the operator has selected: the rectangle between anchor and the cursor cell,
// or whole rows or whole columns between them.
struct GridSelection {
    enum class Shape { None, Cells, Rows, Columns };
    Shape shape = Shape::None;
    CellCoord anchor;
    CellCoord end;
    bool Contains(int row, int column) const;
};

// What each gesture of the operator selects, by the table's selection properties
// (CanSelection, SelectRow). The grid widget moves the cursor; these rules only decide
// which cells go with it, so they hold for keys, presses and drags alike.
class GridSelectionRules {
public:
    explicit GridSelectionRules(const CGridCtrl& table) : table_(table) {}

    const GridSelection& Selection() const { return selection_; }
    // Heading cells are never selected, whatever the shape covers.
    bool IsSelected(int row, int column) const;
    void Clear() { selection_ = {}; }

    // The cursor moved from `from` to `to` by a key; extend: Shift was held.
    void KeyMove(CellCoord from, CellCoord to, bool extend);
    // A press on a body cell while the cursor stands on `cursor`.
    void Press(CellCoord cursor, CellCoord cell, bool shift);
    // The mouse dragged on from the cursor cell to cell.
    void DragTo(CellCoord cursor, CellCoord cell);
    // A press on a heading put the cursor on target: the rows, the columns or (the corner)
    // the whole body from there.
    void HeadingPress(CellCoord target, bool headingRow, bool headingColumn);
    // Ctrl+A: the whole body. False when the table allows no selection.
    bool SelectAll();

private:
    // A selection under way reaches to `to`; otherwise one starts, of the given shape,
    // from anchor.
    void ExtendTo(GridSelection::Shape newShape, CellCoord anchor, CellCoord to);
    void Around(CellCoord cell, GridSelection::Shape shape);
    // Rows when the table selects whole rows, else the other shape.
    GridSelection::Shape RowsOr(GridSelection::Shape other) const;

    const CGridCtrl& table_;
    GridSelection selection_;
};
