// What each gesture selects, without a widget: the shape a new selection takes from the
// table's properties, and a selection under way that any gesture extends.
#include "table/widget/GridSelection.h"
#include "table/model/GridCtrl.h"

#include <gtest/gtest.h>

namespace {

using Shape = GridSelection::Shape;

// Builds a table of 4 columns and 8 rows with one heading row and one heading column. The two
// flags write CanSelection and SelectRow, the properties from which the rules choose a shape.
struct SelectionTable {
    SelectionTable(bool canSelect, bool selectRow)
    {
        table.SetColumnCount(4);
        table.SetRowCount(8);
        table.SetFixedRowCount(1);
        table.SetFixedColumnCount(1);
        table.WriteProperty(GridProperty::CanSelection, canSelect ? 1 : 0);
        table.WriteProperty(GridProperty::SelectRow, selectRow ? 1 : 0);
    }
    CGridCtrl table;
};

} // namespace

// Each case builds a fresh table and fresh rules, so no selection carries over from the case
// before.
TEST(GridSelectionRules, NewSelectionsTakeTheirShapeFromTheTable)
{
    enum class Gesture { Key, ShiftKey, Press, ShiftPress };
    struct Case {
        const char* name;
        bool canSelect;
        bool selectRow;
        Gesture gesture;
        Shape shape;
        CellCoord anchor;
    };
    const CellCoord from{2, 1};
    const CellCoord to{4, 2};
    // With SelectRow on, even a plain key move on a table that allows no selection gives whole
    // rows, anchored at the destination. Shifted gestures anchor at the cell moved from, while a
    // plain press anchors where it lands.
    const Case cases[] = {
        {"key, plain table", false, false, Gesture::Key, Shape::None, {}},
        {"shift+key, no selection allowed", false, false, Gesture::ShiftKey, Shape::None, {}},
        {"shift+key", true, false, Gesture::ShiftKey, Shape::Cells, from},
        {"shift+key, whole rows", true, true, Gesture::ShiftKey, Shape::Rows, from},
        {"key, whole rows", false, true, Gesture::Key, Shape::Rows, to},
        {"press", true, false, Gesture::Press, Shape::Cells, to},
        {"press, no selection allowed", false, false, Gesture::Press, Shape::None, {}},
        {"shift+press", true, false, Gesture::ShiftPress, Shape::Cells, from},
        {"shift+press, no selection allowed", false, false, Gesture::ShiftPress, Shape::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionTable t(c.canSelect, c.selectRow);
        GridSelectionRules rules(t.table);
        switch (c.gesture) {
        case Gesture::Key: rules.KeyMove(from, to, false); break;
        case Gesture::ShiftKey: rules.KeyMove(from, to, true); break;
        case Gesture::Press: rules.Press(from, to, false); break;
        case Gesture::ShiftPress: rules.Press(from, to, true); break;
        }
        EXPECT_EQ(rules.Selection().shape, c.shape);
        // Anchor and end are only checked when a selection exists; in every such case the end is
        // the destination.
        if (c.shape != Shape::None) {
            EXPECT_EQ(rules.Selection().anchor, c.anchor);
            EXPECT_EQ(rules.Selection().end, to);
        }
    }
}

TEST(GridSelectionRules, ASelectionUnderWayKeepsItsShapeAndAnchorWhateverExtendsIt)
{
    SelectionTable t(true, true);
    GridSelectionRules rules(t.table);
    // A shifted key move on a table with SelectRow starts a row selection anchored at (2, 1).
    rules.KeyMove({2, 1}, {3, 1}, true);
    ASSERT_EQ(rules.Selection().shape, Shape::Rows);
    rules.DragTo({3, 1}, {5, 2}); // a drag alone would start a block of cells
    // The drag and the shifted press only move the end; the shape stays rows and the anchor stays
    // (2, 1).
    rules.Press({5, 2}, {6, 3}, true);
    EXPECT_EQ(rules.Selection().shape, Shape::Rows);
    EXPECT_EQ(rules.Selection().anchor, (CellCoord{2, 1}));
    EXPECT_EQ(rules.Selection().end, (CellCoord{6, 3}));
    // Rows 2 to 6 are selected as whole rows, so (4, 3) is in. Column 0 is a heading and row 7
    // lies past the end at row 6.
    EXPECT_TRUE(rules.IsSelected(4, 3));
    EXPECT_FALSE(rules.IsSelected(4, 0)) << "heading cells are never selected";
    EXPECT_FALSE(rules.IsSelected(7, 1));

    rules.Clear();
    // After Clear nothing is under way, so the drag starts its own block of cells anchored at its
    // first cell.
    rules.DragTo({3, 1}, {5, 2});
    EXPECT_EQ(rules.Selection().shape, Shape::Cells);
    EXPECT_EQ(rules.Selection().anchor, (CellCoord{3, 1}));
}
