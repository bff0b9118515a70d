#include "GridWidget.h"

#include "GridCellEditor.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "table/paint/CellPainter.h"
#include "table/paint/ScreenPictureCache.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {

// How close to a heading edge the mouse must be to drag it, in pixels.
constexpr int kEdgeGrip = 3;
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

int ClampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, -(int64_t(1) << 30), int64_t(1) << 30));
}

std::optional<GridMove> MoveForKey(int key, Qt::KeyboardModifiers modifiers)
{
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
    case Qt::Key_Tab:
        return modifiers & Qt::ShiftModifier ? GridMove::Previous : GridMove::Next;
    case Qt::Key_Backtab: return GridMove::Previous;
    default: return std::nullopt;
    }
}

bool IsTabKey(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

} // namespace

bool GridSelection::Contains(int row, int column) const
{
    const auto between = [](int value, int a, int b) {
        return value >= std::min(a, b) && value <= std::max(a, b);
    };
    switch (shape) {
    case Shape::Cells:
        return between(row, anchor.row, end.row) && between(column, anchor.column, end.column);
    case Shape::Rows: return between(row, anchor.row, end.row);
    case Shape::Columns: return between(column, anchor.column, end.column);
    case Shape::None: return false;
    }
    return false;
}

GridWidget::GridWidget(CGridCtrl& table, QWidget* parent)
    : QAbstractScrollArea(parent), table_(table), pictures_(std::make_unique<ScreenPictureCache>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    // Every pixel is painted each time, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    table_.SetChangeObserver([this](const GridChange& change) { OnTableChanged(change); });
    table_.SetEditingEnder([this] { EndEditing(true); });
    ApplyLayout();
}

GridWidget::~GridWidget()
{
    table_.SetChangeObserver({});
    table_.SetEditingEnder({});
    // The window is going away with the text still in the editor: keep it, but raise no
    // events into an application that is being torn down.
    if (editor_) {
        const std::unique_ptr<GridCellEditor> ending = std::move(editor_);
        StoreEditorText(*ending);
    }
}

// --- Table changes and layout ------------------------------------------------------------

void GridWidget::OnTableChanged(const GridChange& change)
{
    // Called from inside table operations: only note what to redo. A hundred thousand
    // inserted rows then cost one layout, done when the event loop next turns.
    switch (change.kind) {
    case GridChange::Kind::Rows:
    case GridChange::Kind::Columns:
        selection_ = {};
        [[fallthrough]];
    case GridChange::Kind::Sizes:
        geometryDirty_ = true;
        ScheduleLayout();
        break;
    default:
        break;
    }
    viewport()->update();
}

void GridWidget::ScheduleLayout()
{
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, [this] { ApplyLayout(); }, Qt::QueuedConnection);
}

void GridWidget::ApplyLayout()
{
    layoutPending_ = false;
    UpdateScrollBars();
    if (editor_) {
        const CellCoord cell = editor_->Cell();
        if (!table_.IsValidCell(cell.row, cell.column) || table_.IsHeadingCell(cell.row, cell.column))
            EndEditing(false);
        else
            UpdateEditorGeometry();
    }
    viewport()->update();
}

const GridGeometry& GridWidget::Geometry() const
{
    if (geometryDirty_) {
        geometry_.Rebuild(table_);
        geometryDirty_ = false;
    }
    return geometry_;
}

void GridWidget::UpdateScrollBars()
{
    const GridGeometry& g = Geometry();
    const int64_t x = ScrollX();
    const int64_t y = ScrollY();
    const int64_t spaceX = std::max<int64_t>(0, viewport()->width() - g.FixedWidth());
    const int64_t spaceY = std::max<int64_t>(0, viewport()->height() - g.FixedHeight());
    const int64_t rangeX = std::max<int64_t>(0, g.TotalWidth() - g.FixedWidth() - spaceX);
    const int64_t rangeY = std::max<int64_t>(0, g.TotalHeight() - g.FixedHeight() - spaceY);
    // A scroll bar counts in ints; a table taller than that scrolls in coarser steps.
    scrollUnitX_ = std::max<int64_t>(1, (rangeX + kIntMax - 1) / kIntMax);
    scrollUnitY_ = std::max<int64_t>(1, (rangeY + kIntMax - 1) / kIntMax);

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, int(rangeX / scrollUnitX_));
    horizontal->setPageStep(int(std::max<int64_t>(1, spaceX / scrollUnitX_)));
    horizontal->setSingleStep(int(std::max<int64_t>(1, 20 / scrollUnitX_)));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, int(rangeY / scrollUnitY_));
    vertical->setPageStep(int(std::max<int64_t>(1, spaceY / scrollUnitY_)));
    const int64_t rowStep = std::max(table_.GetDefaultRowHeight(), 8);
    vertical->setSingleStep(int(std::max<int64_t>(1, rowStep / scrollUnitY_)));
    SetScroll(x, y);
}

int64_t GridWidget::ScrollX() const { return int64_t(horizontalScrollBar()->value()) * scrollUnitX_; }
int64_t GridWidget::ScrollY() const { return int64_t(verticalScrollBar()->value()) * scrollUnitY_; }

void GridWidget::SetScroll(int64_t x, int64_t y)
{
    horizontalScrollBar()->setValue(int(std::clamp<int64_t>(x / scrollUnitX_, 0, kIntMax)));
    verticalScrollBar()->setValue(int(std::clamp<int64_t>(y / scrollUnitY_, 0, kIntMax)));
}

void GridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    UpdateEditorGeometry();
}

void GridWidget::scrollContentsBy(int, int)
{
    // Heading rows and columns stay while the body moves, so the whole view is drawn
    // again; only the visible cells are, which keeps it cheap.
    viewport()->update();
    UpdateEditorGeometry();
}

QSize GridWidget::sizeHint() const
{
    const GridGeometry& g = Geometry();
    const int frame = 2 * frameWidth();
    return QSize(ClampToInt(std::clamp<int64_t>(g.TotalWidth(), 120, 800)) + frame,
                 ClampToInt(std::clamp<int64_t>(g.TotalHeight(), 80, 600)) + frame);
}

// --- Geometry in viewport coordinates --------------------------------------------------------

int64_t GridWidget::ViewX(int column) const
{
    const int64_t left = Geometry().ColumnLeft(column);
    return column < Geometry().FixedColumnCount() ? left : left - ScrollX();
}

int64_t GridWidget::ViewY(int row) const
{
    const int64_t top = Geometry().RowTop(row);
    return row < Geometry().FixedRowCount() ? top : top - ScrollY();
}

QRect GridWidget::SingleCellRect(int row, int column) const
{
    const GridGeometry& g = Geometry();
    return QRect(ClampToInt(ViewX(column)), ClampToInt(ViewY(row)),
                 ClampToInt(g.ColumnRight(column) - g.ColumnLeft(column)),
                 ClampToInt(g.RowBottom(row) - g.RowTop(row)));
}

QRect GridWidget::RangeRect(const MergeRange& range) const
{
    const GridGeometry& g = Geometry();
    if (range.top < 0 || range.left < 0 || range.bottom >= g.RowCount()
        || range.right >= g.ColumnCount() || range.top > range.bottom || range.left > range.right)
        return QRect();
    const int64_t left = ViewX(range.left);
    const int64_t top = ViewY(range.top);
    const int64_t right = ViewX(range.right) + g.ColumnRight(range.right) - g.ColumnLeft(range.right);
    const int64_t bottom = ViewY(range.bottom) + g.RowBottom(range.bottom) - g.RowTop(range.bottom);
    return QRect(ClampToInt(left), ClampToInt(top), ClampToInt(right - left),
                 ClampToInt(bottom - top));
}

QRect GridWidget::CellRect(int row, int column) const
{
    if (!table_.IsValidCell(row, column) || row >= Geometry().RowCount()
        || column >= Geometry().ColumnCount())
        return QRect();
    if (!table_.GetMergeRanges().empty())
        if (const MergeRange* range = table_.FindMergeRange(row, column))
            return RangeRect(*range);
    return SingleCellRect(row, column);
}

CellCoord GridWidget::CellAt(const QPoint& point) const
{
    const GridGeometry& g = Geometry();
    if (point.x() < 0 || point.y() < 0)
        return {};
    const int row = point.y() < g.FixedHeight()
                        ? g.RowAt(point.y(), 0, g.FixedRowCount())
                        : g.RowAt(point.y() + ScrollY(), g.FixedRowCount(), g.RowCount());
    const int column = point.x() < g.FixedWidth()
                           ? g.ColumnAt(point.x(), 0, g.FixedColumnCount())
                           : g.ColumnAt(point.x() + ScrollX(), g.FixedColumnCount(), g.ColumnCount());
    if (row < 0 || column < 0)
        return {};
    return {row, column};
}

int GridWidget::LineThickness() const
{
    // A forged line width must not paint cells over.
    return std::clamp(table_.LineWidth(), 1, 32);
}

GridWidget::Edge GridWidget::EdgeAt(const QPoint& point) const
{
    const GridGeometry& g = Geometry();
    // The edge a point grips: the column (row) whose far edge is within reach. Where
    // edges coincide the later one wins, so a column of no width can be pulled open.
    if (point.y() < g.FixedHeight() && table_.IsResizeWidth()) {
        // Only the columns on screen can be gripped; search from the first one shown.
        const int64_t contentX = point.x() < g.FixedWidth() ? point.x() : point.x() + ScrollX();
        const int first = point.x() < g.FixedWidth() ? 0 : g.FixedColumnCount();
        const int end = point.x() < g.FixedWidth() ? g.FixedColumnCount() : g.ColumnCount();
        const int near = std::max(first, g.ColumnAt(contentX - kEdgeGrip, first, end));
        int found = -1;
        for (int c = near; c < end; ++c) {
            const int64_t edge = g.ColumnRight(c);
            if (edge > contentX + kEdgeGrip)
                break;
            if (std::abs(contentX - edge) <= kEdgeGrip)
                found = c;
        }
        if (found >= 0)
            return {Drag::ColumnEdge, found};
    }
    if (point.x() < g.FixedWidth() && table_.IsResizeHeight()) {
        const int64_t contentY = point.y() < g.FixedHeight() ? point.y() : point.y() + ScrollY();
        const int first = point.y() < g.FixedHeight() ? 0 : g.FixedRowCount();
        const int end = point.y() < g.FixedHeight() ? g.FixedRowCount() : g.RowCount();
        const int near = std::max(first, g.RowAt(contentY - kEdgeGrip, first, end));
        int found = -1;
        for (int r = near; r < end; ++r) {
            const int64_t edge = g.RowBottom(r);
            if (edge > contentY + kEdgeGrip)
                break;
            if (std::abs(contentY - edge) <= kEdgeGrip)
                found = r;
        }
        if (found >= 0)
            return {Drag::RowEdge, found};
    }
    return {};
}

int GridWidget::PageRows() const
{
    const GridGeometry& g = Geometry();
    const int64_t space = viewport()->height() - g.FixedHeight();
    const int first = g.RowAt(ScrollY() + g.FixedHeight(), g.FixedRowCount(), g.RowCount());
    if (space <= 0 || first < 0)
        return 1;
    int rows = 0;
    for (int r = first; r < g.RowCount() && g.RowBottom(r) - g.RowTop(first) <= space; ++r)
        ++rows;
    return std::max(rows, 1);
}

void GridWidget::EnsureCellVisible(int row, int column)
{
    if (!table_.IsValidCell(row, column))
        return;
    UpdateScrollBars();
    const GridGeometry& g = Geometry();
    int top = row, bottom = row, left = column, right = column;
    if (!table_.GetMergeRanges().empty())
        if (const MergeRange* range = table_.FindMergeRange(row, column)) {
            top = range->top;
            bottom = range->bottom;
            left = range->left;
            right = range->right;
        }
    int64_t x = ScrollX();
    int64_t y = ScrollY();
    const int64_t spaceY = viewport()->height() - g.FixedHeight();
    if (top >= g.FixedRowCount() && spaceY > 0) {
        const int64_t cellTop = g.RowTop(top) - g.FixedHeight();
        const int64_t cellBottom = g.RowBottom(bottom) - g.FixedHeight();
        if (cellTop < y)
            y = cellTop;
        else if (cellBottom > y + spaceY)
            y = std::min(cellTop, cellBottom - spaceY);
    }
    const int64_t spaceX = viewport()->width() - g.FixedWidth();
    if (left >= g.FixedColumnCount() && spaceX > 0) {
        const int64_t cellLeft = g.ColumnLeft(left) - g.FixedWidth();
        const int64_t cellRight = g.ColumnRight(right) - g.FixedWidth();
        if (cellLeft < x)
            x = cellLeft;
        else if (cellRight > x + spaceX)
            x = std::min(cellLeft, cellRight - spaceX);
    }
    SetScroll(x, y);
}

// --- Selection ---------------------------------------------------------------------------------

bool GridWidget::IsCellSelected(int row, int column) const
{
    return !table_.IsHeadingCell(row, column) && selection_.Contains(row, column);
}

void GridWidget::ClearSelection()
{
    selection_ = {};
    viewport()->update();
}

void GridWidget::SelectAround(CellCoord cell, GridSelection::Shape shape)
{
    selection_ = shape == GridSelection::Shape::None ? GridSelection{}
                                                     : GridSelection{shape, cell, cell};
}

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
    if (event->type() == QEvent::KeyPress && editor_) {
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
    if (editor_ && editor_->Widget()) {
        // Pressed while the grid itself had the keyboard: the key belongs to the editor.
        // What the editor leaves of it stops at the viewport (viewportEvent).
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text(),
                            event->isAutoRepeat(), ushort(event->count()));
        QCoreApplication::sendEvent(editor_->Widget(), &forwarded);
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (const std::optional<GridMove> move = MoveForKey(event->key(), modifiers)) {
        const bool extend = (modifiers & Qt::ShiftModifier) && !IsTabKey(event->key());
        MoveCursor(*move, extend);
        event->accept();
        return;
    }
    const CellCoord cursor = table_.GetCursorCell();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HandleEnter();
        return;
    case Qt::Key_F2:
        BeginEditing();
        return;
    case Qt::Key_Escape:
        ClearSelection();
        return;
    case Qt::Key_Space:
        if (!cursor.IsNone() && table_.GetColumnKind(cursor.column) == ColumnKind::CheckBox) {
            ToggleCheck(MergeAnchorOf(table_, cursor));
            return;
        }
        break;
    case Qt::Key_A:
        if ((modifiers & Qt::ControlModifier) && table_.CanSelection()) {
            selection_ = {GridSelection::Shape::Cells,
                          {table_.GetFixedRowCount(), table_.GetFixedColumnCount()},
                          {table_.GetRowCount() - 1, table_.GetColumnCount() - 1}};
            viewport()->update();
            return;
        }
        break;
    default:
        break;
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
    if (!event->commitString().isEmpty() && !editor_) {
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
    if (extend && table_.CanSelection()) {
        if (selection_.shape == GridSelection::Shape::None)
            selection_ = {table_.SelectRow() ? GridSelection::Shape::Rows : GridSelection::Shape::Cells,
                          from.IsNone() ? to : from, to};
        else
            selection_.end = to;
    } else {
        SelectAround(to, table_.SelectRow() ? GridSelection::Shape::Rows : GridSelection::Shape::None);
    }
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
    const CellCoord cursor = table_.GetCursorCell();
    const bool extend = (modifiers & Qt::ShiftModifier) && table_.CanSelection() && !cursor.IsNone();
    if (extend) {
        if (selection_.shape == GridSelection::Shape::None)
            selection_ = {table_.SelectRow() ? GridSelection::Shape::Rows : GridSelection::Shape::Cells,
                          cursor, cell};
        else
            selection_.end = cell;
    } else {
        SelectAround(cell, table_.SelectRow()      ? GridSelection::Shape::Rows
                           : table_.CanSelection() ? GridSelection::Shape::Cells
                                                   : GridSelection::Shape::None);
    }
    // The event for this move is raised when the button comes up.
    table_.SetCursorCell(cell.row, cell.column);
    if (table_.CanSelection())
        drag_ = Drag::Selecting;
    if (table_.GetColumnKind(cell.column) == ColumnKind::CheckBox)
        ToggleCheck(cell);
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
    if (headingRow && headingColumn)
        selection_ = {GridSelection::Shape::Cells, target,
                      {table_.GetRowCount() - 1, table_.GetColumnCount() - 1}};
    else
        SelectAround(target, headingRow ? GridSelection::Shape::Columns : GridSelection::Shape::Rows);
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
        dragSize_ = std::max(0, dragStartSize_ + point.x() - pressPoint_.x());
        viewport()->update();
        break;
    case Drag::RowEdge:
        dragSize_ = std::max(0, dragStartSize_ + point.y() - pressPoint_.y());
        viewport()->update();
        break;
    case Drag::Selecting: {
        const GridGeometry& g = Geometry();
        const QRect view = viewport()->rect();
        // Past the edge of the view the selection reaches one cell further, scrolling.
        const QPoint inside(std::clamp(point.x(), ClampToInt(std::min<int64_t>(g.FixedWidth(), view.right())), view.right()),
                            std::clamp(point.y(), ClampToInt(std::min<int64_t>(g.FixedHeight(), view.bottom())), view.bottom()));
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
        if (selection_.shape == GridSelection::Shape::None)
            selection_ = {GridSelection::Shape::Cells, table_.GetCursorCell(), cell};
        else
            selection_.end = cell;
        table_.SetCursorCell(cell.row, cell.column);
        EnsureCellVisible(cell.row, cell.column);
        viewport()->update();
        break;
    }
    case Drag::None:
        break;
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
        ToggleCheck(cell); // a double click is two clicks
    else if (cell == table_.GetCursorCell())
        BeginEditing();
}

// --- Editing -------------------------------------------------------------------------------------

bool GridWidget::MayEditCell(CellCoord cell) const
{
    return table_.IsEdit() && table_.IsValidCell(cell.row, cell.column)
           && !table_.IsHeadingCell(cell.row, cell.column);
}

bool GridWidget::ToggleCheck(CellCoord cell)
{
    if (!MayEditCell(cell) || table_.GetColumnKind(cell.column) != ColumnKind::CheckBox
        || !table_.RaiseMayEdit())
        return false;
    table_.RaiseWillEdit();
    // The application's handler may have changed the table in between.
    if (!table_.IsValidCell(cell.row, cell.column)
        || table_.GetColumnKind(cell.column) != ColumnKind::CheckBox)
        return false;
    const bool checked = table_.GetCellCheck(cell.row, cell.column);
    SetCellValue(table_, cell.row, cell.column, CellValueKind::CheckMark, CellValue(!checked));
    table_.RaiseEditEnded();
    return true;
}

CellCoord GridWidget::EditingCell() const { return editor_ ? editor_->Cell() : CellCoord(); }

QWidget* GridWidget::Editor() const { return editor_ ? editor_->Widget() : nullptr; }

bool GridWidget::BeginEditing(const QString& typed, const QKeyEvent* key)
{
    if (editor_)
        return true;
    const CellCoord cell = MergeAnchorOf(table_, table_.GetCursorCell());
    if (!MayEditCell(cell))
        return false;
    const std::optional<GridCellEditor::Kind> kind =
        GridCellEditor::KindForColumn(table_.GetColumnKind(cell.column));
    if (!kind || !table_.RaiseMayEdit())
        return false;
    table_.RaiseWillEdit();
    // The handlers may have changed the table or started editing themselves.
    if (editor_ || !MayEditCell(cell)
        || GridCellEditor::KindForColumn(table_.GetColumnKind(cell.column)) != kind)
        return false;

    CellPainter fonts(table_);
    const QFont font = fonts.FontFor(table_.GetCellFont(cell.row, cell.column), CellPaintOptions{});
    editor_ = std::make_unique<GridCellEditor>(*kind, table_, cell, font, viewport());
    QWidget* widget = editor_->Widget();
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
    if (QComboBox* list = editor_->List())
        connect(list, &QComboBox::activated, this, [this] {
            listItemChosen_ = true;
            EndEditing(true);
        });
    UpdateEditorGeometry();
    widget->show();
    widget->setFocus(Qt::OtherFocusReason);
    if (!typed.isEmpty())
        editor_->Type(typed, key);
    else if (QComboBox* list = editor_->List())
        QMetaObject::invokeMethod(list, &QComboBox::showPopup, Qt::QueuedConnection);
    viewport()->update();
    return true;
}

std::optional<GbkText> GridWidget::StoreEditorText(const GridCellEditor& editor)
{
    const CellCoord cell = editor.Cell();
    std::optional<GbkText> text = editor.Text();
    if (!text || !table_.IsValidCell(cell.row, cell.column))
        return std::nullopt;
    if (*text == table_.GetCellText(cell.row, cell.column))
        return text;
    // The operator's text obeys the rules of a text value set by the application: a
    // number column refuses what is not a number and formats what it takes.
    if (!SetCellValue(table_, cell.row, cell.column, CellValueKind::Text, CellValue(*text)))
        return std::nullopt;
    return text;
}

void GridWidget::EndEditing(bool commit)
{
    if (!editor_)
        return;
    // Taken out first, so that whatever follows (storing the text, focus moves, the
    // application's handlers) finds editing over.
    const std::unique_ptr<GridCellEditor> ending = std::move(editor_);
    const bool chosen = std::exchange(listItemChosen_, false);
    QWidget* widget = ending->Widget();
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = widget && focus && (focus == widget || widget->isAncestorOf(focus));
    const CellCoord cell = ending->Cell();
    const std::optional<GbkText> stored = commit ? StoreEditorText(*ending) : std::nullopt;
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (chosen && stored)
        table_.RaiseListItemChosen(cell.row, cell.column, *stored);
    table_.RaiseEditEnded();
    viewport()->update();
}

void GridWidget::UpdateEditorGeometry()
{
    if (!editor_ || !editor_->Widget())
        return;
    const CellCoord cell = editor_->Cell();
    const QRect cellRect = CellRect(cell.row, cell.column);
    if (cellRect.isEmpty())
        return;
    QRect area = ContentRect(cellRect, false);
    QWidget* widget = editor_->Widget();
    // Lists and date editors need their own height even in a low row.
    area.setHeight(std::max(area.height(), widget->minimumSizeHint().height()));
    widget->setGeometry(area);
}

void GridWidget::CheckEditorFocus()
{
    if (!editor_ || !editor_->Widget() || QApplication::activePopupWidget() != nullptr)
        return;
    const QWidget* focus = QApplication::focusWidget();
    QWidget* widget = editor_->Widget();
    if (focus == widget || (focus && widget->isAncestorOf(focus)))
        return;
    // Focus went elsewhere in the program: the edit is done.
    if (focus != nullptr)
        EndEditing(true);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = editor_ ? editor_->Widget() : nullptr;
    auto* target = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || target == nullptr || (target != widget && !widget->isAncestorOf(target)))
        return QAbstractScrollArea::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            EndEditing(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            HandleEnter();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            EndEditing(true);
            MoveCursor(*MoveForKey(key->key(), key->modifiers()), false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (editor_->ArrowsLeave()) {
                EndEditing(true);
                MoveCursor(key->key() == Qt::Key_Up ? GridMove::Up : GridMove::Down, false);
                return true;
            }
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Decided once focus has settled: a list's popup or the date editor's calendar
        // takes focus only for a moment.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this] { CheckEditorFocus(); }, Qt::QueuedConnection);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
