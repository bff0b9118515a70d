/*
 * Checks, without drawing, whether every label picture of a table lands whole on some printed
 * page, and puts the outcome into words. CheckPageFit reads a layout from a begin step. Columns
 * past the column area and rows taller than the body are counted, and each picture cell in such a
 * row or column counts as left out. CheckPageFitOnPaper gets that layout by running a print-mode
 * begin step on a recording context with the paper's caps, then puts the table's previous layout
 * back.
 */
#include "PageFit.h"

#include "PageRenderer.h"
#include "gdi/RecordingDeviceContext.h"
#include "table/model/GridCtrl.h"

#include <cmath>
#include <vector>

namespace {

bool DrawsPicture(const CGridCtrl& table, int row, int column)
{
    const CGridCell* cell = table.GetCell(row, column);
    if (cell == nullptr || (cell->GetState() & CellState::MergedAway) != 0)
        return false;
    const QImage* picture = cell->GetPicture();
    return picture != nullptr && !picture->isNull();
}

// The first body column that no page prints: the page drawing stops at the first column
// that would pass the column area, and every column after it goes too.
int FirstColumnLeftOut(const CGridCtrl& table, int64_t areaWidth)
{
    // A column fits while its last unit, x + width - 1, is at most areaWidth. With areaWidth 100
    // and widths 60 and 41 the ends are 59 and 100, so both fit, and a third column of width 1
    // would end at 101 and be the first left out.
    int64_t x = 0;
    for (int column = table.GetFixedColumnCount(); column < table.GetColumnCount(); ++column) {
        const int64_t width = table.GetColumnWidth(column);
        if (x + width - 1 > areaWidth)
            return column;
        x += width;
    }
    return table.GetColumnCount();
}

// Whole millimetres: the paper's size in device pixels is a little less than the size asked
// for, and "39.9x30mm" would read as another paper.
QString Millimetres(int pixels, int dpi)
{
    if (dpi <= 0)
        return QStringLiteral("?");
    // E.g. 472 pixels at 300 dpi give 39.96 mm, shown as 40.
    return QString::number(std::lround(double(pixels) * 25.4 / dpi));
}

QString Counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString Tenths(int32_t tenths) { return QString::number(double(tenths) / 10.0); }

} // namespace

PageFit CheckPageFit(const CGridCtrl& table, const PageLayout& layout)
{
    PageFit fit;
    const int firstRow = table.GetFixedRowCount();
    const int firstColumn = table.GetFixedColumnCount();
    const int rows = table.GetRowCount();
    const int columns = table.GetColumnCount();
    if (firstRow >= rows || firstColumn >= columns)
        return fit;

    const int firstColumnOut = FirstColumnLeftOut(table, layout.columnAreaWidth);
    fit.columnsLeftOut = columns - firstColumnOut;
    // Picture columns are collected over all columns, heading columns included, while only body
    // rows are walked below.
    std::vector<int> pictureColumns;
    for (int column = 0; column < columns; ++column)
        if (table.GetColumnKind(column) == ColumnKind::Picture)
            pictureColumns.push_back(column);

    for (int row = firstRow; row < rows; ++row) {
        // A row fits on a page of its own when it is no taller than the body; every
        // shorter row is drawn on the page the pagination gives it.
        const bool rowOut = table.GetRowHeight(row) > layout.bodyHeight;
        if (rowOut)
            ++fit.rowsLeftOut;
        for (const int column : pictureColumns) {
            if (!DrawsPicture(table, row, column))
                continue;
            ++fit.pictureCount;
            // A picture counts as left out when its row is too tall for any page or its column
            // lies at or past the first column no page prints.
            if (rowOut || column >= firstColumnOut)
                ++fit.picturesLeftOut;
        }
    }
    // No room takes precedence over lost pictures, so the description then names the margins
    // rather than a count.
    if (layout.bodyHeight <= 0 || layout.columnAreaWidth <= 0)
        fit.problem = PageFit::Problem::NoRoom;
    else if (fit.picturesLeftOut > 0)
        fit.problem = PageFit::Problem::PicturesLeftOut;
    return fit;
}

PageFit CheckPageFitOnPaper(CGridCtrl& table, const DeviceCaps& paper)
{
    // The begin step overwrites the table's layout, so the current one is copied first and written
    // back after the check.
    const PageLayout kept = table.PrintState().layout;
    RecordingDeviceContext paperDc(paper);
    PageRenderer renderer(table);
    DocumentInfo info;
    // Begin and End run in print mode on a recording context, so nothing reaches a real device,
    // and End drops the print font that Begin made.
    renderer.BeginPrinting(&paperDc, &info);
    renderer.End(&paperDc, &info);
    const PageFit fit = CheckPageFit(table, table.PrintState().layout);
    table.PrintState().layout = kept;
    return fit;
}

QString DescribePageFit(const PageFit& fit, const DeviceCaps& paper, const PageSetup& setup)
{
    // QString::arg takes at most nine strings, so this call fills %1 to %9. The following arg then
    // fills %10 and %11, which are the lowest placeholders left.
    const QString where =
        QStringLiteral("paper %1x%2mm, printable %3x%4mm; margins in mm: top %5, bottom %6, left %7, right %8, "
                       "header %9, footer %10, heading gap %11")
            .arg(Millimetres(paper.physicalWidth, paper.logPixelsX),
                 Millimetres(paper.physicalHeight, paper.logPixelsY), Millimetres(paper.horzRes, paper.logPixelsX),
                 Millimetres(paper.vertRes, paper.logPixelsY), Tenths(setup.TopMargin), Tenths(setup.BottomMargin),
                 Tenths(setup.LeftMargin), Tenths(setup.RightMargin), Tenths(setup.HeaderHeight))
            .arg(Tenths(setup.FooterHeight), Tenths(setup.HeadingGap));
    QString what;
    switch (fit.problem) {
    case PageFit::Problem::None: return QString();
    case PageFit::Problem::NoRoom:
        what = QStringLiteral("the paper leaves no room for the table within its margins");
        break;
    case PageFit::Problem::PicturesLeftOut:
        what = QStringLiteral("the paper leaves no room for %1 of %2 labels")
                   .arg(fit.picturesLeftOut)
                   .arg(fit.pictureCount);
        break;
    }
    QString parts;
    if (fit.rowsLeftOut > 0)
        parts += Counted(fit.rowsLeftOut, "row", "rows") + QStringLiteral(" taller than the page; ");
    if (fit.columnsLeftOut > 0)
        parts += Counted(fit.columnsLeftOut, "column", "columns") + QStringLiteral(" past its width; ");
    // Each part ends with a semicolon and a space so it runs into the paper text, e.g. "(2 columns
    // past its width; paper 40x30mm, ...)".
    return QStringLiteral("%1 (%2%3)").arg(what, parts, where);
}
