#pragma once
#include "table/model/GridTypes.h"
#include "text/GbkText.h"

#include <QDate>
#include <QPointer>
#include <optional>

class CGridCtrl;
class QComboBox;
class QFont;
class QKeyEvent;
class QWidget;

// The in-place editor of one cell, chosen by its column's kind: a drop-down list of the
// column's items for list columns, a date editor for date columns and a line edit for
// text and number columns. It only edits; the grid decides what the text becomes.
class GridCellEditor {
public:
    enum class Kind { Line, List, Date };

    // Which editor a column kind gets; nullopt for kinds that are not edited as text
    // (check boxes toggle, pictures are not typed).
    static std::optional<Kind> KindForColumn(int32_t columnKind);

    GridCellEditor(Kind kind, const CGridCtrl& table, CellCoord cell, const QFont& font, QWidget* parent);
    // The editor widget goes with the next turn of the event loop, so an editor may end
    // itself from inside one of its own events.
    ~GridCellEditor();
    GridCellEditor(const GridCellEditor&) = delete;
    GridCellEditor& operator=(const GridCellEditor&) = delete;

    CellCoord Cell() const { return cell_; }
    QWidget* Widget() const { return widget_; }
    QComboBox* List() const;

    // Editing started by typing: a line edit starts over with the typed text, the others
    // take the key as if it had been pressed in them.
    void Type(const QString& typed, const QKeyEvent* key);

    // The text to store, or nullopt when the editor leaves the cell as it is (a list with
    // nothing chosen, a date editor on an empty cell left untouched).
    std::optional<GbkText> Text() const;

    // Up and Down leave a line edit (moving the cursor); lists and dates use them.
    bool ArrowsLeave() const { return kind_ == Kind::Line; }

private:
    Kind kind_;
    CellCoord cell_;
    QPointer<QWidget> widget_;
    QDate initialDate_;
    bool hadDate_ = false;
};
