#pragma once
#include "text/GbkText.h"

#include <functional>

// The events a table raises to the application, numbered as the window runtime binds
// them, plus the runtime's own left-button-released event. An unbound event does nothing;
// the answer of an unbound question event is its default (editing allowed, click not
// handled).
enum class GridEvent : int {
    CursorMoved = 0,          // 光标位置改变
    WillEdit = 1,             // 将被编辑
    EditEnded = 2,            // 结束编辑
    RowHeightChanged = 3,     // 行高被改变 (row)
    ColumnWidthChanged = 4,   // 列宽被改变 (column)
    Clicked = 5,              // 被单击 (x, y)
    ListItemChosen = 6,       // 列表项被选择 (row, column, item text)
    MayEdit = 7,              // 可否被编辑 → false refuses editing
    HeadingClicked = 8,       // 表头被单击 (row, column) → true: the application handled it
    HeadingDoubleClicked = 9, // 表头被双击 (row, column) → true: the application handled it
};

struct GridEvents {
    std::function<void()> cursorMoved;
    std::function<void()> willEdit;
    std::function<void()> editEnded;
    std::function<void(int row)> rowHeightChanged;
    std::function<void(int column)> columnWidthChanged;
    std::function<void(int x, int y)> clicked;
    std::function<void(int row, int column, const GbkText& item)> listItemChosen;
    std::function<bool()> mayEdit;
    std::function<bool(int row, int column)> headingClicked;
    std::function<bool(int row, int column)> headingDoubleClicked;
    std::function<void()> leftButtonReleased;
};

// What changed in a table, for the widget that shows it. Rows and Columns mean the
// structure changed (counts, insertions, removals); Sizes a row height or column width;
// Cell one cell (row, column); Cursor the cursor cell; Repaint anything else visible.
struct GridChange {
    enum class Kind { Repaint, Rows, Columns, Sizes, Cell, Cursor };
    Kind kind = Kind::Repaint;
    int row = -1;
    int column = -1;
};
