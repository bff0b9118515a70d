/*
 * Lays out the grid on screen: keeps the table's pixel geometry, drives the scroll bars and turns
 * rows and columns into viewport rectangles and back. A table change only marks the geometry dirty
 * and queues one ApplyLayout, and Geometry() rebuilds it the first time it is next read. Scroll
 * bars count in units of scrollUnitX_ and scrollUnitY_ pixels, so a table wider or taller than an
 * int can still scroll, and Scroll multiplies the bar value back into pixels. Heading rows and
 * columns are placed at their table position; body ones are shifted by the scroll. In-place
 * editing is left to GridInPlaceEditing, which calls back here for the editor's area, for Enter
 * and for cursor moves.
 */
#include "GridWidget.h"

#include "GridInPlaceEditing.h"
#include "gdi/CoordinateLimit.h"
#include "table/model/GridCtrl.h"
#include "table/paint/CellPainter.h"
#include "table/paint/ScreenPictureCache.h"

#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {

// How close to a heading edge the mouse must be to drag it, in pixels.
constexpr int kEdgeGrip = 3;
// Kept as int64_t so that the ceiling division and the clamps below stay in 64 bits.
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// Narrows only after clamping to the far coordinate limit, so a row far off screen gives a distant
// coordinate instead of a wrapped int.
int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, -kFarCoordinateLimit, kFarCoordinateLimit)); }

} // namespace

GridWidget::GridWidget(CGridCtrl& table, QWidget* parent)
    : QAbstractScrollArea(parent), table_(table), pictures_(std::make_unique<ScreenPictureCache>()), selection_(table)
{
    // The editing reaches the widget only through these callbacks: the rectangle to edit in,
    // Enter, and cursor moves that never extend the selection.
    editing_ = std::make_unique<GridInPlaceEditing>(
        table_,
        GridInPlaceEditing::Host{this, viewport(), [this](CellCoord cell) { return EditorArea(cell); },
                                 [this] { HandleEnter(); }, [this](GridMove move) { MoveCursor(move, false); }});
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    // Every pixel is painted each time, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Both hooks are removed in the destructor, so the table never calls into a widget that is
    // gone.
    table_.SetChangeObserver([this](const GridChange& change) { OnTableChanged(change); });
    table_.SetEditingEnder([this] { EndEditing(true); });
    // geometryDirty_ starts true, so this first layout builds the geometry.
    ApplyLayout();
}

GridWidget::~GridWidget()
{
    // Cleared before editing_ is reset: the ender calls EndEditing, which goes through editing_.
    table_.SetChangeObserver({});
    table_.SetEditingEnder({});
    // The window is going away with the text still in the editor: the editing keeps it
    // without raising events.
    editing_.reset();
}

// --- Table changes and layout ------------------------------------------------------------

void GridWidget::OnTableChanged(const GridChange& change)
{
    // Called from inside table operations: only note what to redo. A hundred thousand
    // inserted rows then cost one layout, done when the event loop next turns.
    switch (change.kind) {
    case GridChange::Kind::Rows:
    // A change in row or column count drops the selection, then, like a size change, marks the
    // geometry dirty.
    case GridChange::Kind::Columns: selection_.Clear(); [[fallthrough]];
    case GridChange::Kind::Sizes:
        geometryDirty_ = true;
        ScheduleLayout();
        break;
    default: break;
    }
    // Every change, whatever its kind, at least repaints.
    viewport()->update();
}

void GridWidget::ScheduleLayout()
{
    // Any number of changes before the queued call runs share this one call.
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ApplyLayout(); }, Qt::QueuedConnection);
}

void GridWidget::ApplyLayout()
{
    // Cleared first, so a change raised during the layout can queue another.
    layoutPending_ = false;
    UpdateScrollBars();
    editing_->AfterLayout();
    viewport()->update();
}

const GridGeometry& GridWidget::Geometry() const
{
    // Rebuilt on first read after a change; the members are mutable so that const readers can do
    // it.
    if (geometryDirty_) {
        geometry_.Rebuild(table_);
        geometryDirty_ = false;
    }
    return geometry_;
}

void GridWidget::UpdateScrollBars()
{
    const GridGeometry& g = Geometry();
    // The pixel offsets are read before the unit changes and set again afterwards, so the view
    // keeps its place in pixels as far as the new range allows.
    const int64_t x = ScrollX();
    const int64_t y = ScrollY();
    // A scroll bar steps 20 pixels across, a row (at least 8 pixels) down.
    const int64_t rowStep = std::max(table_.GetDefaultRowHeight(), 8);
    for (const GridAxis axis : {GridAxis::Columns, GridAxis::Rows}) {
        // space is the body's room in the viewport; range is how far the body can scroll before
        // its far end reaches the viewport's edge.
        const int64_t space = std::max<int64_t>(0, ViewExtent(axis) - g.FixedExtent(axis));
        const int64_t range = std::max<int64_t>(0, g.TotalExtent(axis) - g.FixedExtent(axis) - space);
        // A scroll bar counts in ints; a table taller than that scrolls in coarser steps.
        int64_t& unit = ScrollUnit(axis);
        // Ceiling division: a range of 5,000,000,000 pixels gives unit 3, and the bar runs to
        // 1,666,666,666.
        unit = std::max<int64_t>(1, (range + kIntMax - 1) / kIntMax);
        QScrollBar* bar = ScrollBar(axis);
        bar->setRange(0, int(range / unit));
        bar->setPageStep(int(std::max<int64_t>(1, space / unit)));
        // Both steps are divided by the unit and kept at 1 or more, so a bar always moves.
        const int64_t step = axis == GridAxis::Rows ? rowStep : 20;
        bar->setSingleStep(int(std::max<int64_t>(1, step / unit)));
    }
    SetScroll(x, y);
}

QScrollBar* GridWidget::ScrollBar(GridAxis axis) const
{
    return axis == GridAxis::Rows ? verticalScrollBar() : horizontalScrollBar();
}

int64_t& GridWidget::ScrollUnit(GridAxis axis) { return axis == GridAxis::Rows ? scrollUnitY_ : scrollUnitX_; }

int64_t GridWidget::Scroll(GridAxis axis) const
{
    // The offset is only as fine as the unit: with unit 3, bar value 10 is pixel 30.
    return int64_t(ScrollBar(axis)->value()) * (axis == GridAxis::Rows ? scrollUnitY_ : scrollUnitX_);
}

void GridWidget::SetScroll(int64_t x, int64_t y)
{
    // Pixels are turned back into bar units; the bar then keeps the value within its range.
    horizontalScrollBar()->setValue(int(std::clamp<int64_t>(x / scrollUnitX_, 0, kIntMax)));
    verticalScrollBar()->setValue(int(std::clamp<int64_t>(y / scrollUnitY_, 0, kIntMax)));
}

int GridWidget::ViewExtent(GridAxis axis) const
{
    return axis == GridAxis::Rows ? viewport()->height() : viewport()->width();
}

void GridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    editing_->UpdateGeometry();
}

// dx and dy are ignored and the base class is not called, so no pixels are shifted; the view is
// drawn again from the new scroll.
void GridWidget::scrollContentsBy(int, int)
{
    // Heading rows and columns stay while the body moves, so the whole view is drawn
    // again; only the visible cells are, which keeps it cheap.
    viewport()->update();
    // The editor follows its cell as the body moves.
    editing_->UpdateGeometry();
}

QSize GridWidget::sizeHint() const
{
    const GridGeometry& g = Geometry();
    const int frame = 2 * frameWidth();
    // The hint is the table's size held between 120×80 and 800×600, plus the frame on both sides.
    return QSize(ClampToInt(std::clamp<int64_t>(g.TotalWidth(), 120, 800)) + frame,
                 ClampToInt(std::clamp<int64_t>(g.TotalHeight(), 80, 600)) + frame);
}

// --- Geometry in viewport coordinates --------------------------------------------------------

int64_t GridWidget::ViewStart(GridAxis axis, int index) const
{
    const int64_t start = Geometry().Start(axis, index);
    // With headings 20 pixels tall and a scroll of 40, a body row that starts at 120 is drawn at
    // 80.
    return index < Geometry().FixedCount(axis) ? start : start - Scroll(axis);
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
    // A range reaching outside the grid, or inverted, has no rectangle.
    if (range.top < 0 || range.left < 0 || range.bottom >= g.RowCount() || range.right >= g.ColumnCount()
        || range.top > range.bottom || range.left > range.right)
        return QRect();
    const int64_t left = ViewX(range.left);
    const int64_t top = ViewY(range.top);
    // The right edge is where the last column starts on screen plus that column's width; the
    // bottom edge is found the same way.
    const int64_t right = ViewX(range.right) + g.ColumnRight(range.right) - g.ColumnLeft(range.right);
    const int64_t bottom = ViewY(range.bottom) + g.RowBottom(range.bottom) - g.RowTop(range.bottom);
    return QRect(ClampToInt(left), ClampToInt(top), ClampToInt(right - left), ClampToInt(bottom - top));
}

QRect GridWidget::CellRect(int row, int column) const
{
    // The cell must be valid in the table and also within the geometry's counts.
    if (!table_.IsValidCell(row, column) || row >= Geometry().RowCount() || column >= Geometry().ColumnCount())
        return QRect();
    // The merge lookup is skipped when the table has no merged ranges.
    if (!table_.GetMergeRanges().empty())
        if (const MergeRange* range = table_.FindMergeRange(row, column))
            return RangeRect(*range);
    return SingleCellRect(row, column);
}

int GridWidget::IndexAtView(GridAxis axis, int position) const
{
    const GridGeometry& g = Geometry();
    // A point inside the headings is matched against heading indices unshifted; any other point is
    // shifted by the scroll and matched against body indices only.
    return position < g.FixedExtent(axis) ? g.IndexAt(axis, position, 0, g.FixedCount(axis))
                                          : g.IndexAt(axis, position + Scroll(axis), g.FixedCount(axis), g.Count(axis));
}

CellCoord GridWidget::CellAt(const QPoint& point) const
{
    // Points left of or above the viewport hit nothing.
    if (point.x() < 0 || point.y() < 0)
        return {};
    const int row = IndexAtView(GridAxis::Rows, point.y());
    const int column = IndexAtView(GridAxis::Columns, point.x());
    if (row < 0 || column < 0)
        return {};
    return {row, column};
}

int GridWidget::LineThickness() const
{
    // A forged line width must not paint cells over.
    return std::clamp(table_.LineWidth(), 1, 32);
}

int GridWidget::EdgeIndexAt(GridAxis axis, int position) const
{
    const GridGeometry& g = Geometry();
    // The row (column) whose far edge is within reach. Where edges coincide the later one
    // wins, so a column of no width can be pulled open. Only the ones on screen can be
    // gripped; the search starts from the first one shown.
    const bool heading = position < g.FixedExtent(axis);
    const int64_t content = heading ? position : position + Scroll(axis);
    const int first = heading ? 0 : g.FixedCount(axis);
    const int end = heading ? g.FixedCount(axis) : g.Count(axis);
    // Clamped to first because the lookup gives -1 when nothing lies there.
    const int near = std::max(first, g.IndexAt(axis, content - kEdgeGrip, first, end));
    int found = -1;
    for (int i = near; i < end; ++i) {
        const int64_t edge = g.End(axis, i);
        // Edges only grow with the index, so once one is past reach none of the later ones can be
        // within reach.
        if (edge > content + kEdgeGrip)
            break;
        if (std::abs(content - edge) <= kEdgeGrip)
            found = i;
    }
    return found;
}

GridWidget::Edge GridWidget::EdgeAt(const QPoint& point) const
{
    const GridGeometry& g = Geometry();
    // Column edges are gripped in the heading rows, row edges in the heading columns.
    if (point.y() < g.FixedHeight() && table_.IsResizeWidth())
        if (const int column = EdgeIndexAt(GridAxis::Columns, point.x()); column >= 0)
            return {Drag::ColumnEdge, column};
    if (point.x() < g.FixedWidth() && table_.IsResizeHeight())
        if (const int row = EdgeIndexAt(GridAxis::Rows, point.y()); row >= 0)
            return {Drag::RowEdge, row};
    return {};
}

int GridWidget::PageRows() const
{
    const GridGeometry& g = Geometry();
    const int64_t space = viewport()->height() - g.FixedHeight();
    // The first body row shown, at the top of the body area.
    const int first = g.RowAt(ScrollY() + g.FixedHeight(), g.FixedRowCount(), g.RowCount());
    if (space <= 0 || first < 0)
        return 1;
    int rows = 0;
    // Counts the rows whose bottom still fits in the body when the first one is at the top: with
    // 100 pixels of room and 25-pixel rows, 4.
    for (int r = first; r < g.RowCount() && g.RowBottom(r) - g.RowTop(first) <= space; ++r)
        ++rows;
    return std::max(rows, 1);
}

int64_t GridWidget::ScrollShowing(GridAxis axis, int first, int last, int64_t scroll) const
{
    const GridGeometry& g = Geometry();
    const int64_t space = ViewExtent(axis) - g.FixedExtent(axis);
    // Heading indices are always on screen; with no room for the body, the scroll stays as it is.
    if (first < g.FixedCount(axis) || space <= 0)
        return scroll;
    // start and end are in scroll coordinates, where 0 is the body's first pixel.
    const int64_t start = g.Start(axis, first) - g.FixedExtent(axis);
    const int64_t end = g.End(axis, last) - g.FixedExtent(axis);
    if (start < scroll)
        return start;
    // Scrolls so the end reaches the bottom, but never past start: with room 100, a cell from 500
    // to 650 and scroll 0, the result is 500, its top.
    if (end > scroll + space)
        return std::min(start, end - space);
    return scroll;
}

void GridWidget::EnsureCellVisible(int row, int column)
{
    if (!table_.IsValidCell(row, column))
        return;
    // Brings the ranges and units up to date before the new offsets are set.
    UpdateScrollBars();
    int top = row, bottom = row, left = column, right = column;
    // For a merged cell, the whole range is brought into view.
    if (!table_.GetMergeRanges().empty())
        if (const MergeRange* range = table_.FindMergeRange(row, column)) {
            top = range->top;
            bottom = range->bottom;
            left = range->left;
            right = range->right;
        }
    SetScroll(ScrollShowing(GridAxis::Columns, left, right, ScrollX()),
              ScrollShowing(GridAxis::Rows, top, bottom, ScrollY()));
}

// --- Selection ---------------------------------------------------------------------------------

bool GridWidget::IsCellSelected(int row, int column) const { return selection_.IsSelected(row, column); }

void GridWidget::ClearSelection()
{
    selection_.Clear();
    viewport()->update();
}

// --- Editing: GridInPlaceEditing does it, in the cells this widget shows ---------------------------

bool GridWidget::BeginEditing(const QString& typed, const QKeyEvent* key) { return editing_->Begin(typed, key); }

void GridWidget::EndEditing(bool commit) { editing_->End(commit); }

bool GridWidget::IsEditing() const { return editing_->IsEditing(); }

CellCoord GridWidget::EditingCell() const { return editing_->Cell(); }

QWidget* GridWidget::Editor() const { return editing_->Widget(); }

std::optional<QRect> GridWidget::EditorArea(CellCoord cell) const
{
    const QRect cellRect = CellRect(cell.row, cell.column);
    // A cell with no rectangle cannot be edited; otherwise the editor fills the area inside the
    // grid lines, with the lines of a body cell.
    if (cellRect.isEmpty())
        return std::nullopt;
    return ContentRect(cellRect, false);
}
