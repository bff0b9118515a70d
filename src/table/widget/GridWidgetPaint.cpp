// Drawing the grid: the four areas (body, heading rows, heading columns, their corner),
// each cell through the shared cell painter, then grid lines, the cursor frame and the
// line that follows a dragged edge.
#include "GridInPlaceEditing.h"
#include "GridWidget.h"

#include "gdi/TextRoutine.h"
#include "table/model/GridCtrl.h"
#include "table/model/SystemColors.h"
#include "table/paint/CellPainter.h"
#include "table/paint/CellPainterText.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kCursorFrame = 2;

} // namespace

QRect GridWidget::ContentRect(const QRect& cellRect, bool heading) const
{
    const int32_t type = table_.LineType();
    const int thickness = LineThickness();
    // Heading cells always show their edges, so that they read as headings even in a
    // table without grid lines.
    const bool vertical = heading || type == GridLineType::Vertical || type == GridLineType::Both;
    const bool horizontal = heading || type == GridLineType::Horizontal || type == GridLineType::Both;
    return cellRect.adjusted(0, 0, vertical ? -thickness : 0, horizontal ? -thickness : 0);
}

GridWidget::Span GridWidget::VisibleSpan(GridAxis axis, bool heading) const
{
    const GridGeometry& g = Geometry();
    if (heading)
        return {0, g.FixedCount(axis)};
    const int64_t start = Scroll(axis) + g.FixedExtent(axis);
    const int64_t end = Scroll(axis) + ViewExtent(axis);
    const int first = g.IndexAt(axis, start, g.FixedCount(axis), g.Count(axis));
    if (first < 0 || end <= start)
        return {};
    const int last = g.IndexAt(axis, end - 1, g.FixedCount(axis), g.Count(axis));
    return {first, last < 0 ? g.Count(axis) : last + 1};
}

void GridWidget::paintEvent(QPaintEvent* event)
{
    // Printing measures the table in display pixels: it keeps the scale of the screen
    // the table was last seen on.
    table_.PrintState().displayTenthsPerUnit = 254.0f / float(logicalDpiX());
    const GridGeometry& g = Geometry();
    QPainter painter(viewport());
    const QRect view = viewport()->rect();
    // Beyond the last row and column the grid shows the window's own background.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));

    const int fixedWidth = int(std::min<int64_t>(g.FixedWidth(), view.width()));
    const int fixedHeight = int(std::min<int64_t>(g.FixedHeight(), view.height()));
    const QRect body(fixedWidth, fixedHeight, view.width() - fixedWidth, view.height() - fixedHeight);
    const QRect headingRows(fixedWidth, 0, view.width() - fixedWidth, fixedHeight);
    const QRect headingColumns(0, fixedHeight, fixedWidth, view.height() - fixedHeight);
    const QRect corner(0, 0, fixedWidth, fixedHeight);

    CellPainter cells(table_, pictures_.get());
    const Span bodyRows = VisibleRows(false);
    const Span bodyColumns = VisibleColumns(false);
    const Span fixedRows = VisibleRows(true);
    const Span fixedColumns = VisibleColumns(true);
    const QRect dirty = event->rect();
    PaintArea(painter, cells, bodyRows, bodyColumns, body & dirty);
    PaintArea(painter, cells, fixedRows, bodyColumns, headingRows & dirty);
    PaintArea(painter, cells, bodyRows, fixedColumns, headingColumns & dirty);
    PaintArea(painter, cells, fixedRows, fixedColumns, corner & dirty);

    painter.setClipRect(body);
    PaintCursorFrame(painter);
    painter.setClipping(false);
    PaintDragLine(painter);
}

void GridWidget::PaintArea(QPainter& painter, CellPainter& cells, Span rows, Span columns, const QRect& clip)
{
    if (rows.first >= rows.end || columns.first >= columns.end || clip.isEmpty())
        return;
    const GridGeometry& g = Geometry();
    painter.save();
    painter.setClipRect(clip);
    const bool merges = !table_.GetMergeRanges().empty();
    std::vector<const MergeRange*> drawnRanges;
    for (int row = rows.first; row < rows.end; ++row) {
        if (g.RowBottom(row) == g.RowTop(row))
            continue;
        for (int column = columns.first; column < columns.end; ++column) {
            if (g.ColumnRight(column) == g.ColumnLeft(column))
                continue;
            if (merges) {
                // A merged range is drawn once, as its anchor cell stretched over it.
                if (const MergeRange* range = table_.FindMergeRange(row, column)) {
                    if (std::find(drawnRanges.begin(), drawnRanges.end(), range) != drawnRanges.end())
                        continue;
                    drawnRanges.push_back(range);
                    const int anchorRow = range->anchorRow;
                    const int anchorColumn = range->anchorColumn;
                    PaintUnit(painter, cells, anchorRow, anchorColumn, RangeRect(*range),
                              table_.IsHeadingCell(anchorRow, anchorColumn));
                    continue;
                }
            }
            PaintUnit(painter, cells, row, column, SingleCellRect(row, column), table_.IsHeadingCell(row, column));
        }
    }
    painter.restore();
}

void GridWidget::PaintUnit(QPainter& painter, CellPainter& cells, int row, int column, const QRect& rect, bool heading)
{
    if (rect.isEmpty())
        return;
    const CellCoord cell{row, column};
    CellPaintOptions options;
    options.surface = CellSurface::Screen;
    options.fontDpi = logicalDpiY();
    options.cursor = !heading && table_.GetCursorCell() == cell;
    options.selected = !heading && !options.cursor && selection_.Selection().Contains(row, column);
    options.hideContent = editing_->IsEditing() && editing_->Cell() == cell;
    const QRect content = ContentRect(rect, heading);
    if (heading)
        FitHeadingText(cells, row, column, content.width(), options);
    if (content.width() > 0 && content.height() > 0)
        cells.Paint(painter, row, column, content, options);

    const int32_t type = table_.LineType();
    const int thickness = LineThickness();
    const bool vertical = heading || type == GridLineType::Vertical || type == GridLineType::Both;
    const bool horizontal = heading || type == GridLineType::Horizontal || type == GridLineType::Both;
    const QColor line = heading && type == GridLineType::None ? ToQColor(table_.FixedBkColor()).darker(125)
                                                              : ToQColor(table_.LineColor());
    if (vertical)
        painter.fillRect(QRect(rect.left() + rect.width() - thickness, rect.top(), thickness, rect.height()), line);
    if (horizontal)
        painter.fillRect(QRect(rect.left(), rect.top() + rect.height() - thickness, rect.width(), thickness), line);
}

void GridWidget::FitHeadingText(CellPainter& cells, int row, int column, int width, CellPaintOptions& options)
{
    // The row numbers of the data table stand in a 30-pixel column, whose 9-pixel
    // margins leave 11 pixels: not even three digits of 6 pixels. A heading's single line
    // gives up its margin first and then shrinks, down to the smallest readable size.
    constexpr int kSmallestTextPixels = 9;
    if (width <= 0 || table_.GetCell(row, column) == nullptr || table_.GetCell(row, column)->GetPicture() != nullptr)
        return;
    const CellDisplayText shown = DisplayTextOf(table_, row, column, CellSurface::Screen);
    if (shown.text.isEmpty() || (shown.flags & DrawTextFlag::WordBreak))
        return;
    const LogFont& logFont = table_.GetCellFont(row, column);
    const QFont font = cells.FontFor(logFont, options);
    int textWidth = QFontMetrics(font).horizontalAdvance(shown.text);
    const int margin = std::max(0, table_.GetCellMargin(row, column));
    if (textWidth + 2 * margin <= width)
        return;
    // A pixel stays clear on each side, so that no digit touches a grid line.
    const int room = width - 2;
    for (int pixels = font.pixelSize() - 1; textWidth > room && pixels >= kSmallestTextPixels; --pixels) {
        options.unitScale = double(pixels) / font.pixelSize();
        textWidth = QFontMetrics(cells.FontFor(logFont, options)).horizontalAdvance(shown.text);
    }
    if (margin > 0)
        options.marginScale = std::max(0, width - textWidth) / 2 / double(margin);
}

void GridWidget::PaintCursorFrame(QPainter& painter)
{
    const CellCoord cursor = table_.GetCursorCell();
    if (cursor.IsNone() || (editing_->IsEditing() && editing_->Cell() == cursor))
        return;
    const QRect content = ContentRect(CellRect(cursor.row, cursor.column), false);
    if (content.width() <= 0 || content.height() <= 0)
        return;
    // Thick while the grid has the keyboard, thin when it does not.
    const int width = std::min({hasFocus() ? kCursorFrame : 1, content.width(), content.height()});
    const QColor colour = ToQColor(table_.SelectBkColor());
    painter.fillRect(QRect(content.left(), content.top(), content.width(), width), colour);
    painter.fillRect(QRect(content.left(), content.bottom() - width + 1, content.width(), width), colour);
    painter.fillRect(QRect(content.left(), content.top(), width, content.height()), colour);
    painter.fillRect(QRect(content.right() - width + 1, content.top(), width, content.height()), colour);
}

void GridWidget::PaintDragLine(QPainter& painter)
{
    if (drag_ != Drag::ColumnEdge && drag_ != Drag::RowEdge)
        return;
    // The table may have changed under the drag.
    const int count = drag_ == Drag::ColumnEdge ? Geometry().ColumnCount() : Geometry().RowCount();
    if (dragIndex_ < 0 || dragIndex_ >= count)
        return;
    const QRect view = viewport()->rect();
    const QColor colour = palette().color(QPalette::WindowText);
    if (drag_ == Drag::ColumnEdge) {
        const int64_t x = ViewX(dragIndex_) + dragSize_ - 1;
        if (x >= 0 && x < view.width())
            painter.fillRect(QRect(int(x), 0, 1, view.height()), colour);
    } else {
        const int64_t y = ViewY(dragIndex_) + dragSize_ - 1;
        if (y >= 0 && y < view.height())
            painter.fillRect(QRect(0, int(y), view.width(), 1), colour);
    }
}
