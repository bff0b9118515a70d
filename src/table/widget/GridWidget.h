#pragma once
#include "GridGeometry.h"
#include "GridNavigation.h"
#include "GridSelection.h"
#include "table/model/GridTypes.h"
#include "text/GbkText.h"

#include <QAbstractScrollArea>
#include <memory>
#include <optional>

class CGridCtrl;
class CellPainter;
struct CellPaintOptions;
class GridInPlaceEditing;
struct GridChange;
class QScrollBar;
class ScreenPictureCache;
struct MergeRange;

// The on-screen grid of a table: heading rows and columns stay put while the body
// scrolls; cells are drawn by the cell painter that printing shares; the operator moves
// the cursor with keys and mouse, selects, drags row heights and column widths on the
// heading edges and edits cells in place (GridInPlaceEditing); what each gesture selects
// is GridSelectionRules'. Everything the application observes goes
// through the table's operator entry points, which raise its events.
//
// The widget shows a table it does not own; the table must outlive it. It listens to
// the table's change observer and editing ender while it lives.
class GridWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GridWidget(CGridCtrl& table, QWidget* parent = nullptr);
    ~GridWidget() override;

    CGridCtrl& Table() const { return table_; }

    // The cell's rectangle in viewport coordinates, grid lines included (the union for a
    // merged range); empty for a cell that does not exist.
    QRect CellRect(int row, int column) const;
    // The cell under a viewport point, or (-1, -1).
    CellCoord CellAt(const QPoint& point) const;
    // Scrolls so that the cell is in the body area, as far as it fits.
    void EnsureCellVisible(int row, int column);

    const GridSelection& Selection() const { return selection_.Selection(); }
    bool IsCellSelected(int row, int column) const;
    void ClearSelection();

    // In-place editing of the cursor cell. Refused when the table is not editable, the
    // cell is a heading, a picture or a check box, or the application's may-edit event
    // answers false. typed, when given, replaces the cell's text (the key that started
    // editing).
    bool BeginEditing(const QString& typed = QString(), const QKeyEvent* key = nullptr);
    // Stores the editor's text (commit) through the same rules as a text value set by
    // the application, or drops it; raises the edit-ended event either way.
    void EndEditing(bool commit);
    bool IsEditing() const;
    CellCoord EditingCell() const;
    QWidget* Editor() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    enum class Drag { None, Selecting, RowEdge, ColumnEdge };
    struct Edge {
        Drag drag = Drag::None;
        int index = -1;
    };

    // --- Table changes and layout ---
    void OnTableChanged(const GridChange& change);
    void ScheduleLayout();
    void ApplyLayout();
    const GridGeometry& Geometry() const;
    void UpdateScrollBars();
    QScrollBar* ScrollBar(GridAxis axis) const;
    int64_t& ScrollUnit(GridAxis axis);
    int64_t Scroll(GridAxis axis) const;
    int64_t ScrollX() const { return Scroll(GridAxis::Columns); }
    int64_t ScrollY() const { return Scroll(GridAxis::Rows); }
    void SetScroll(int64_t x, int64_t y);
    // The viewport's width (columns) or height (rows).
    int ViewExtent(GridAxis axis) const;

    // --- Geometry in viewport coordinates ---
    // Where a row's top (a column's left) is on screen: heading ones stay, the others scroll.
    int64_t ViewStart(GridAxis axis, int index) const;
    int64_t ViewX(int column) const { return ViewStart(GridAxis::Columns, column); }
    int64_t ViewY(int row) const { return ViewStart(GridAxis::Rows, row); }
    // The row (column) under a viewport coordinate, or -1.
    int IndexAtView(GridAxis axis, int position) const;
    // The row (column) whose far edge a viewport coordinate grips, or -1; searched only
    // where the point lies, among the heading ones or the body's.
    int EdgeIndexAt(GridAxis axis, int position) const;
    // The scroll along one direction that shows first..last, as far as it fits.
    int64_t ScrollShowing(GridAxis axis, int first, int last, int64_t scroll) const;
    QRect SingleCellRect(int row, int column) const;
    QRect RangeRect(const MergeRange& range) const;
    // The part of a cell's rectangle inside its grid lines.
    QRect ContentRect(const QRect& cellRect, bool heading) const;
    Edge EdgeAt(const QPoint& point) const;
    int PageRows() const;
    int LineThickness() const;

    // --- Painting ---
    struct Span {
        int first = 0;
        int end = 0;
    };
    Span VisibleSpan(GridAxis axis, bool heading) const;
    Span VisibleRows(bool heading) const { return VisibleSpan(GridAxis::Rows, heading); }
    Span VisibleColumns(bool heading) const { return VisibleSpan(GridAxis::Columns, heading); }
    void PaintArea(QPainter& painter, CellPainter& cells, Span rows, Span columns, const QRect& clip);
    void PaintUnit(QPainter& painter, CellPainter& cells, int row, int column, const QRect& rect, bool heading);
    void FitHeadingText(CellPainter& cells, int row, int column, int width, CellPaintOptions& options);
    void PaintCursorFrame(QPainter& painter);
    void PaintDragLine(QPainter& painter);

    // --- Operator ---
    void MoveCursor(GridMove move, bool extend);
    void PressCell(CellCoord cell, Qt::KeyboardModifiers modifiers);
    void PressHeading(CellCoord cell);
    void HandleEnter();
    std::optional<QRect> EditorArea(CellCoord cell) const;

    CGridCtrl& table_;
    mutable GridGeometry geometry_;
    mutable bool geometryDirty_ = true;
    bool layoutPending_ = false;
    int64_t scrollUnitX_ = 1;
    int64_t scrollUnitY_ = 1;

    // Kept from paint to paint: scrolling shows mostly the pictures the last frame showed.
    std::unique_ptr<ScreenPictureCache> pictures_;

    GridSelectionRules selection_;
    std::unique_ptr<GridInPlaceEditing> editing_;
    // Set while a key press is being handled, so that no key can come round again.
    bool handlingKey_ = false;

    Drag drag_ = Drag::None;
    int dragIndex_ = -1;
    int dragStartSize_ = 0;
    int dragSize_ = 0;
    QPoint pressPoint_;
    bool pressed_ = false;
};
