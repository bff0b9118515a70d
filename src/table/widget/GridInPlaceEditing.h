#pragma once
#include "GridNavigation.h"
#include "table/model/GridTypes.h"
#include "text/GbkText.h"

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class CGridCtrl;
class GridCellEditor;
class QKeyEvent;
class QWidget;

// Editing cells in place: the editor over the cursor cell, what its text becomes, the
// keys that end it, and check boxes toggled by the operator. The table's may-edit,
// will-edit, list-item and edit-ended events are raised from here, in the order the
// application expects. The grid widget owns one and tells it where cells lie.
class GridInPlaceEditing : public QObject {
    Q_OBJECT
public:
    // What the editing needs of the grid it works in.
    struct Host {
        QWidget* grid = nullptr;     // takes the focus back from an editor that had it
        QWidget* viewport = nullptr; // the editors' parent, redrawn as editing starts and ends
        // Where an editor of the cell goes, in viewport coordinates; nullopt while the
        // cell is not shown.
        std::function<std::optional<QRect>(CellCoord)> editorArea;
        // Enter in an editor: the grid's rule for Enter.
        std::function<void()> enter;
        // Tab, or an arrow out of a line edit: editing has ended, the cursor moves.
        std::function<void(GridMove)> moveCursor;
    };

    GridInPlaceEditing(CGridCtrl& table, Host host);
    // An editor still open as the grid goes keeps its text, raising no events into an
    // application that is being torn down.
    ~GridInPlaceEditing() override;

    // See GridWidget::BeginEditing and EndEditing.
    bool Begin(const QString& typed, const QKeyEvent* key);
    void End(bool commit);
    bool IsEditing() const { return editor_ != nullptr; }
    // The edited cell, or (-1, -1).
    CellCoord Cell() const;
    QWidget* Widget() const;

    // After the table's layout changed: an editor whose cell went (or became a heading)
    // closes without storing; the others follow their cell.
    void AfterLayout();
    void UpdateGeometry();
    // Toggles a check-box cell as the operator does, with the events of an edit. False
    // when the cell may not be edited or is not a check box (any more).
    bool ToggleCheck(CellCoord cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MayEditCell(CellCoord cell) const;
    void CheckFocus();
    std::optional<GbkText> StoreText(const GridCellEditor& editor);

    CGridCtrl& table_;
    Host host_;
    std::unique_ptr<GridCellEditor> editor_;
    bool listItemChosen_ = false;
};
