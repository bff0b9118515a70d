// The operator's keys and mouse on the grid: cursor moves, Enter, presses and drags on
// cells and heading edges. What they select is GridSelectionRules'; editing is
// GridInPlaceEditing's.
#include "GridInPlaceEditing.h"
#include "GridWidget.h"

#include "table/model/GridCtrl.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

namespace {

bool IsTabKey(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

} // namespace

// --- Keyboard ----------------------------------------------------------------------------------

bool GridWidget::event(QEvent* event)
{
    // Tab moves between cells, not out of the grid.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsTabKey(key->key()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool GridWidget::viewportEvent(QEvent* event)
{
    // A key reaches the viewport only by coming up from the editor inside it, which has
    // had it and did not want it (Shift alone, Ctrl+PageDown ...): nobody's. Passed on to
    // the grid it would be handed to the editor again, and come back, for ever.
    if (event->type() == QEvent::KeyPress && editing_->IsEditing()) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    // A key the grid is already busy with comes back here when the editor it was handed
    // to passes it on to its parents; handing it over again would never end.
    if (handlingKey_) {
        event->accept();
        return;
    }
    const QScopedValueRollback<bool> busy(handlingKey_, true);
    if (QWidget* editor = editing_->Widget()) {
        // Pressed while the grid itself had the keyboard: the key belongs to the editor.
        // What the editor leaves of it stops at the viewport (viewportEvent).
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                            ushort(event->count()));
        QCoreApplication::sendEvent(editor, &forwarded);
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (const std::optional<GridMove> move = GridMoveForKey(event->key(), modifiers)) {
        const bool extend = (modifiers & Qt::ShiftModifier) && !IsTabKey(event->key());
        MoveCursor(*move, extend);
        event->accept();
        return;
    }
    const CellCoord cursor = table_.GetCursorCell();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: HandleEnter(); return;
    case Qt::Key_F2: BeginEditing(); return;
    case Qt::Key_Escape: ClearSelection(); return;
    case Qt::Key_Space:
        if (!cursor.IsNone() && table_.GetColumnKind(cursor.column) == ColumnKind::CheckBox) {
            editing_->ToggleCheck(MergeAnchorOf(table_, cursor));
            return;
        }
        break;
    case Qt::Key_A:
        if ((modifiers & Qt::ControlModifier) && selection_.SelectAll()) {
            viewport()->update();
            return;
        }
        break;
    default: break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (BeginEditing(text, event))
            return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void GridWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // A character composed by an input method starts editing like a typed one.
    if (!event->commitString().isEmpty() && !editing_->IsEditing()) {
        BeginEditing(event->commitString());
        event->accept();
        return;
    }
    QAbstractScrollArea::inputMethodEvent(event);
}

QVariant GridWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        const CellCoord cursor = table_.GetCursorCell();
        return cursor.IsNone() ? QRect() : CellRect(cursor.row, cursor.column);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

void GridWidget::MoveCursor(GridMove move, bool extend)
{
    const CellCoord from = table_.GetCursorCell();
    const CellCoord to = NextCursorCell(table_, from, move, PageRows());
    if (to.IsNone())
        return;
    selection_.KeyMove(from, to, extend);
    // The table raises the cursor event for every keyboard move that moves the cursor.
    table_.OperatorMovedCursor(to.row, to.column);
    EnsureCellVisible(to.row, to.column);
    viewport()->update();
}

void GridWidget::HandleEnter()
{
    switch (table_.EnterFunction()) {
    case EnterKey::ToggleEdit:
        if (IsEditing())
            EndEditing(true);
        else
            BeginEditing();
        break;
    case EnterKey::NextColumn:
        EndEditing(true);
        MoveCursor(GridMove::Next, false);
        break;
    case EnterKey::NextRow:
        EndEditing(true);
        MoveCursor(GridMove::Down, false);
        break;
    default:
        // Enter moves nowhere, but an edit box still takes it as "done".
        EndEditing(true);
        break;
    }
}

// --- Mouse ---------------------------------------------------------------------------------------

void GridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    EndEditing(true);
    const QPoint point = event->position().toPoint();
    pressed_ = true;
    pressPoint_ = point;
    drag_ = Drag::None;

    const Edge edge = EdgeAt(point);
    if (edge.drag != Drag::None) {
        drag_ = edge.drag;
        dragIndex_ = edge.index;
        dragStartSize_ = edge.drag == Drag::ColumnEdge ? table_.GetColumnWidth(edge.index)
                                                       : table_.GetRowHeight(edge.index);
        dragSize_ = dragStartSize_;
        viewport()->update();
        return;
    }
    const CellCoord hit = CellAt(point);
    if (hit.IsNone())
        return;
    if (table_.IsHeadingCell(hit.row, hit.column))
        PressHeading(hit);
    else
        PressCell(MergeAnchorOf(table_, hit), event->modifiers());
}

void GridWidget::PressCell(CellCoord cell, Qt::KeyboardModifiers modifiers)
{
    selection_.Press(table_.GetCursorCell(), cell, modifiers & Qt::ShiftModifier);
    // The event for this move is raised when the button comes up.
    table_.SetCursorCell(cell.row, cell.column);
    if (table_.CanSelection())
        drag_ = Drag::Selecting;
    if (table_.GetColumnKind(cell.column) == ColumnKind::CheckBox)
        editing_->ToggleCheck(cell);
    viewport()->update();
}

void GridWidget::PressHeading(CellCoord cell)
{
    if (table_.RaiseHeadingClicked(cell.row, cell.column) || !table_.ProcessClickFixed())
        return;
    const int firstRow = table_.GetFixedRowCount();
    const int firstColumn = table_.GetFixedColumnCount();
    const bool headingRow = cell.row < firstRow;
    const bool headingColumn = cell.column < firstColumn;
    CellCoord target{headingRow ? firstRow : cell.row, headingColumn ? firstColumn : cell.column};
    target = MergeAnchorOf(table_, target);
    if (!table_.SetCursorCell(target.row, target.column))
        return;
    selection_.HeadingPress(target, headingRow, headingColumn);
    EnsureCellVisible(target.row, target.column);
    viewport()->update();
}

void GridWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        const Edge edge = EdgeAt(point);
        if (edge.drag == Drag::ColumnEdge)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (edge.drag == Drag::RowEdge)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        return;
    }
    switch (drag_) {
    case Drag::ColumnEdge:
    case Drag::RowEdge: {
        const QPoint moved = point - pressPoint_;
        dragSize_ = std::max(0, dragStartSize_ + (drag_ == Drag::ColumnEdge ? moved.x() : moved.y()));
        viewport()->update();
        break;
    }
    case Drag::Selecting: {
        const GridGeometry& g = Geometry();
        const QRect view = viewport()->rect();
        // Past the edge of the view the selection reaches one cell further, scrolling.
        const QPoint inside(
            std::clamp(point.x(), int(std::min<int64_t>(g.FixedWidth(), view.right())), view.right()),
            std::clamp(point.y(), int(std::min<int64_t>(g.FixedHeight(), view.bottom())), view.bottom()));
        CellCoord cell = CellAt(inside);
        if (cell.IsNone() || table_.IsHeadingCell(cell.row, cell.column))
            break;
        if (point.y() > view.bottom())
            cell = NextCursorCell(table_, cell, GridMove::Down, 1);
        else if (point.y() < g.FixedHeight())
            cell = NextCursorCell(table_, cell, GridMove::Up, 1);
        if (point.x() > view.right())
            cell = NextCursorCell(table_, cell, GridMove::Right, 1);
        else if (point.x() < g.FixedWidth())
            cell = NextCursorCell(table_, cell, GridMove::Left, 1);
        cell = MergeAnchorOf(table_, cell);
        if (cell == table_.GetCursorCell())
            break;
        selection_.DragTo(table_.GetCursorCell(), cell);
        table_.SetCursorCell(cell.row, cell.column);
        EnsureCellVisible(cell.row, cell.column);
        viewport()->update();
        break;
    }
    case Drag::None: break;
    }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    if (!pressed_)
        return;
    pressed_ = false;
    const Drag drag = std::exchange(drag_, Drag::None);
    if (drag == Drag::ColumnEdge || drag == Drag::RowEdge) {
        if (dragSize_ != dragStartSize_) {
            if (drag == Drag::ColumnEdge)
                table_.OperatorResizedColumn(dragIndex_, dragSize_);
            else
                table_.OperatorResizedRow(dragIndex_, dragSize_);
        }
        viewport()->update();
    }
    const QPoint point = event->position().toPoint();
    table_.OperatorReleasedMouse();
    if (drag != Drag::ColumnEdge && drag != Drag::RowEdge)
        table_.RaiseClicked(point.x(), point.y());
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double click: its release still counts.
    pressed_ = true;
    const QPoint point = event->position().toPoint();
    if (EdgeAt(point).drag != Drag::None)
        return;
    const CellCoord hit = CellAt(point);
    if (hit.IsNone())
        return;
    if (table_.IsHeadingCell(hit.row, hit.column)) {
        table_.RaiseHeadingDoubleClicked(hit.row, hit.column);
        return;
    }
    const CellCoord cell = MergeAnchorOf(table_, hit);
    if (table_.GetColumnKind(cell.column) == ColumnKind::CheckBox)
        editing_->ToggleCheck(cell); // a double click is two clicks
    else if (cell == table_.GetCursorCell())
        BeginEditing();
}
