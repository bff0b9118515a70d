/*
 * Draws one page of a table in table units: title band, row headings, column headings, the body
 * rows that fit, and the footer. Draw maps the page's table-unit size onto its paper pixels, then
 * moves the window origin before each part so that every block draws from its own (0, 0).
 * DrawBlock walks rows and columns with 64-bit running positions, hands each cell to PrintCell and
 * adds grid lines; info_.drawRect carries the current band to the band routines.
 */
#include "PageDrawing.h"

#include "CellPrinter.h"
#include "gdi/CoordinateLimit.h"
#include "gdi/TextRoutine.h"
#include "table/model/GridCtrl.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int64_t kFarOff = kFarCoordinateLimit;

// Running sums of widths and heights are 64-bit; this clamps them into ±kFarOff before they become
// int coordinates.
int Coordinate(int64_t value) { return int(std::clamp(value, -kFarOff, kFarOff)); }

// 1 left, 3 right, anything else centred: the title's rule, and the footer's for 1 to 3.
uint32_t BandAlignment(int32_t align)
{
    if (align == 1)
        return DrawTextFlag::Left;
    if (align == 3)
        return DrawTextFlag::Right;
    return DrawTextFlag::Center;
}

} // namespace

QString PageNumberText(int page, int pageCount)
{
    return QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pageCount);
}

QString FooterDateText(const QDate& date)
{
    // Month and day carry no leading zero, so a single-digit month or day prints as one digit.
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

PageDrawing::PageDrawing(CGridCtrl& table, DeviceContext& dc, DocumentInfo& info, const GdiFontSpec& printFont,
                         QDate today)
    : table_(table), dc_(dc), info_(info), layout_(table.PrintState().layout), printFont_(printFont),
      today_(today), pen_{table.LineWidth(), table.LineColor()}
{}

int PageDrawing::RowHeight(int row) const { return table_.GetRowHeight(row); }
int PageDrawing::ColumnWidth(int column) const { return table_.GetColumnWidth(column); }

void PageDrawing::SetOrigin(int64_t x, int64_t y)
{
    // The window origin is the logical point at the page's corner: table point (0, 0)
    // then lands at (x, y) on the page.
    dc_.SetWindowOrg(QPoint(Coordinate(-x), Coordinate(-y)));
}

void PageDrawing::Draw(bool previewMode, int pageFirstRow)
{
    const GdiFontSpec previousFont = dc_.SelectFont(printFont_);
    TablePrintState& state = table_.PrintState();
    // PrintCell reads this flag through the table to pick its margin rule, so it must be set
    // before any cell is drawn.
    state.previewFlag = previewMode;

    dc_.SetMapMode(MapMode::Anisotropic);
    dc_.SetWindowExt(QSize(std::max(layout_.pageWidth, 1), std::max(layout_.pageHeight, 1)));
    dc_.SetViewportExt(QSize(std::max(layout_.paperWidthPixels, 1), std::max(layout_.paperHeightPixels, 1)));
    if (previewMode)
        dc_.SetViewportOrg(state.previewPrintableOrigin);

    const int64_t bandWidth = int64_t(layout_.pageWidth) - layout_.left - layout_.right;
    SetOrigin(layout_.left, layout_.top);
    info_.drawRect = GRect{0, 0, Coordinate(bandWidth), layout_.header};
    DrawHeaderBand();

    const int64_t fixedRowsHeight = layout_.fixedRowsHeight;
    const int64_t fixedColumnsWidth = layout_.fixedColumnsWidth;
    // Headings start below the top margin, the header band and the gap; the body sits a further
    // fixedRowsHeight down, where the row headings go first.
    const int64_t headingsTop = int64_t(layout_.top) + layout_.header + layout_.headingGap;
    SetOrigin(layout_.left, headingsTop + fixedRowsHeight);

    // The body never starts inside the fixed rows: with 2 fixed rows and pageFirstRow 0, it starts
    // at row 2.
    const int firstRow = std::max(table_.GetFixedRowCount(), pageFirstRow);
    DrawRowHeadings(firstRow);
    SetOrigin(layout_.left, headingsTop);
    DrawColumnHeadings();
    SetOrigin(layout_.left + fixedColumnsWidth, headingsTop + fixedRowsHeight);

    // A page with no body rows left gets neither body nor footer.
    if (firstRow < table_.GetRowCount()) {
        // Body columns are cut at the column area and the pen is selected again for every row.
        DrawBlock(Rows{firstRow, table_.GetRowCount(), true},
                  Columns{table_.GetFixedColumnCount(), table_.GetColumnCount(), true, layout_.columnAreaWidth, false},
                  true);
        SetOrigin(layout_.left, int64_t(layout_.pageHeight) - layout_.footer);
        info_.drawRect = GRect{0, 0, Coordinate(bandWidth), layout_.footer};
        DrawFooterBand();
    }
    // Only the window origin and the font are put back; the map mode, extents and viewport origin
    // stay as this page set them.
    dc_.SetWindowOrg(QPoint(0, 0));
    dc_.SelectFont(previousFont);
}

void PageDrawing::DrawBandText(const QString& text, int32_t align)
{
    GRect rect = info_.drawRect;
    dc_.DrawText(text, rect,
                 DrawTextFlag::SingleLine | DrawTextFlag::VCenter | DrawTextFlag::NoPrefix | BandAlignment(align));
}

void PageDrawing::DrawHeaderBand()
{
    const PageSetup& setup = table_.GetPageSetup();
    // Without a title nothing is drawn and the context is left untouched.
    if (setup.PrintTitle.isEmpty())
        return;
    const BkMode previousMode = dc_.SetBkMode(BkMode::Transparent);
    GdiFontSpec titleFont = printFont_;
    titleFont.faceName = GbkToQString(setup.TitleFontName);
    titleFont.height = setup.TitleFontHeight;
    titleFont.weight = setup.TitleBold != 0 ? 700 : 400;
    const GdiFontSpec previousFont = dc_.SelectFont(titleFont);
    DrawBandText(GbkToQString(setup.PrintTitle), setup.TitleAlign);
    dc_.SelectFont(previousFont);
    dc_.SetBkMode(previousMode);
}

void PageDrawing::DrawFooterBand()
{
    const BkMode previousMode = dc_.SetBkMode(BkMode::Transparent);
    GdiFontSpec footerFont = printFont_;
    footerFont.weight = 700;
    const GdiFontSpec previousFont = dc_.SelectFont(footerFont);
    const GdiColor previousColour = dc_.SetTextColor(0x000000);
    // Each setting is both the switch and the alignment: 0 or less leaves the text out, a positive
    // value places it by BandAlignment's rule within the same band.
    if (table_.PrintPageNo() > 0)
        DrawBandText(PageNumberText(info_.currentPage, layout_.pageCount), table_.PrintPageNo());
    if (table_.PrintDate() > 0)
        DrawBandText(FooterDateText(today_), table_.PrintDate());
    dc_.SetTextColor(previousColour);
    dc_.SelectFont(previousFont);
    dc_.SetBkMode(previousMode);
}

void PageDrawing::DrawRowHeadings(int firstRow)
{
    if (table_.GetFixedColumnCount() <= 0 || firstRow >= table_.GetRowCount())
        return;
    DrawBlock(Rows{firstRow, table_.GetRowCount(), true}, Columns{0, table_.GetFixedColumnCount(), false, 0, false},
              false);
}

void PageDrawing::DrawColumnHeadings()
{
    if (table_.GetFixedRowCount() <= 0)
        return;
    // Column headings span every column but stop where the column area plus the row headings'
    // width ends, and their merged cells are cut there too.
    DrawBlock(Rows{0, table_.GetFixedRowCount(), false},
              Columns{0, table_.GetColumnCount(), true, layout_.columnAreaWidth + layout_.fixedColumnsWidth, true},
              false);
}

GRect PageDrawing::MergedRect(int row, int column, const GRect& cellRect, const Columns& columns) const
{
    const MergeRange* range = table_.FindMergeRange(row, column);
    if (range == nullptr || range->anchorRow != row || range->anchorColumn != column)
        return cellRect;
    int64_t left = cellRect.left;
    for (int c = range->left; c < column; ++c)
        left -= ColumnWidth(c);
    int64_t top = cellRect.top;
    for (int r = range->top; r < row; ++r)
        top -= RowHeight(r);
    // Right and bottom are inclusive, as in the cell rectangles: a range at left 100 over widths
    // 50 and 30 gives right 99 + 50 + 30 = 179.
    int64_t right = left - 1;
    for (int c = range->left; c <= range->right; ++c) {
        const int64_t next = right + ColumnWidth(c);
        // Headings stop at the last of their columns that fits the column area.
        if (columns.cutMerged && next > columns.areaWidth && c > column)
            break;
        right = next;
    }
    int64_t bottom = top - 1;
    for (int r = range->top; r <= range->bottom; ++r)
        bottom += RowHeight(r);
    return GRect{Coordinate(left), Coordinate(top), Coordinate(right), Coordinate(bottom)};
}

void PageDrawing::DrawBlock(const Rows& rows, const Columns& columns, bool penPerRow)
{
    // The pen is selected once here, or once per row in the loop; either way the previous pen is
    // reselected afterwards.
    std::optional<GdiPen> blockPen;
    if (!penPerRow)
        blockPen = dc_.SelectPen(pen_);
    int64_t y = 0;
    bool firstRowOnPage = true;
    for (int row = rows.first; row < rows.end; ++row) {
        const int64_t height = RowHeight(row);
        if (rows.fitBody && y + height > layout_.bodyHeight)
            break; // a row is never split over two pages
        const int top = Coordinate(y);
        const int bottom = Coordinate(y + height - 1);
        // True for the range's last row or when the next row would not fit the body height;
        // DrawGridLines then closes the bottom in vertical-only mode.
        const bool lastRowDrawn = row == rows.end - 1
                                  || (rows.fitBody && y + height + RowHeight(row + 1) > layout_.bodyHeight);
        std::optional<GdiPen> rowPen;
        if (penPerRow)
            rowPen = dc_.SelectPen(pen_);

        int64_t x = 0;
        for (int column = columns.first; column < columns.end; ++column) {
            const int64_t width = ColumnWidth(column);
            const int left = Coordinate(x);
            const int right = Coordinate(x + width - 1);
            // A column whose last unit passes areaWidth ends the row: with areaWidth 500 and x
            // 480, a width of 30 reaches 509 and is cut.
            if (columns.cut && x + width - 1 > columns.areaWidth) {
                // Columns past the column area are printed on no page; this line marks
                // where the printed part ends.
                PrintLine(dc_, left - 1, top - 1, left - 1, bottom);
                break;
            }
            const GRect cellRect{left, top, right, bottom};
            const CGridCell* cell = table_.GetCell(row, column);
            // Merged-away cells draw no content, since their anchor fills the whole range; their
            // grid lines are still drawn below.
            if (cell != nullptr && (cell->GetState() & CellState::MergedAway) == 0)
                PrintCell(&dc_, table_, row, column, MergedRect(row, column, cellRect, columns));
            const bool lastColumnDrawn = column == columns.end - 1
                                         || (columns.cut
                                             && x + width - 1 + ColumnWidth(column + 1) > columns.areaWidth);
            DrawGridLines(row, column, cellRect, firstRowOnPage, lastColumnDrawn, lastRowDrawn);
            x += width;
        }
        if (rowPen)
            dc_.SelectPen(*rowPen);
        firstRowOnPage = false;
        y += height;
    }
    if (blockPen)
        dc_.SelectPen(*blockPen);
}

void PageDrawing::DrawGridLines(int row, int column, const GRect& r, bool firstRowOnPage, bool lastColumnDrawn,
                                bool lastRowDrawn)
{
    const int32_t lineType = table_.LineType();
    int edge = -1; // not merged
    const CGridCell* cell = table_.GetCell(row, column);
    // edge is -1 outside any merge, 0 inside a range, 1 on its bottom row, 2 on its right column,
    // 3 at its bottom-right cell; lines go only on a range's outer bottom and right sides, so none
    // cross its interior.
    if (cell != nullptr && ((cell->GetState() & CellState::MergedAway) != 0 || cell->GetMergeAnchor())) {
        edge = 0;
        if (const MergeRange* range = table_.FindMergeRange(row, column)) {
            if (row == range->bottom && column == range->right)
                edge = 3;
            else if (row == range->bottom)
                edge = 1;
            else if (column == range->right)
                edge = 2;
        }
    }
    if (lineType == GridLineType::Horizontal || lineType == GridLineType::Both) {
        // Lines start one unit left of columns after the first so that they meet the neighbour's
        // vertical line.
        const int x0 = column > 0 ? r.left - 1 : r.left;
        if (edge < 0 || edge == 1 || edge == 3)
            PrintLine(dc_, x0, r.bottom, r.right, r.bottom);
        // Each row's top is the previous row's bottom, so only the first row on the page draws its
        // own.
        if (firstRowOnPage)
            PrintLine(dc_, x0, r.top - 1, r.right, r.top - 1);
        if (lineType == GridLineType::Horizontal && lastColumnDrawn)
            PrintLine(dc_, r.right, r.top - 1, r.right, r.bottom);
    }
    if (lineType == GridLineType::Vertical || lineType == GridLineType::Both) {
        const int y0 = row > 0 ? r.top - 1 : r.top;
        if (edge < 0 || edge == 2 || edge == 3)
            PrintLine(dc_, r.right, y0, r.right, r.bottom);
        if (column == 0)
            PrintLine(dc_, r.left, y0, r.left, r.bottom);
        if (lineType == GridLineType::Vertical && lastRowDrawn)
            PrintLine(dc_, r.left, r.bottom, r.right, r.bottom);
    }
}
