#include "CellPrinter.h"

#include "table/model/GridCtrl.h"
#include "table/paint/CellPainter.h"
#include "table/paint/CellPainterText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargestMarginUnits = 1e6;

// Heading cells close their own box, so a heading block printed without body rows still
// shows its grid: inner edges start one unit up and left, on the neighbour's line.
void DrawHeadingOutline(DeviceContext& dc, const CGridCtrl& table, int row, int column, const GRect& r)
{
    const bool inside = row > 0 && column > 0;
    const int leftX = column > 0 ? r.left - 1 : r.left;
    PrintLine(dc, leftX, inside ? r.top - 1 : r.top, leftX, r.bottom);
    const int topY = row > 0 ? r.top - 1 : r.top;
    PrintLine(dc, inside ? r.left - 1 : r.left, topY, r.right, topY);
    if (column == table.GetFixedColumnCount() - 1 || column == table.GetColumnCount() - 1)
        PrintLine(dc, r.right, r.top, r.right, r.bottom);
    if (row == table.GetFixedRowCount() - 1 || row == table.GetRowCount() - 1)
        PrintLine(dc, r.left, r.bottom, r.right, r.bottom);
}

void DrawDiagonals(DeviceContext& dc, int32_t style, const GRect& r)
{
    switch (style) {
    case Diagonal::One: PrintLine(dc, r.left, r.top, r.right, r.bottom); break;
    case Diagonal::Two:
        PrintLine(dc, r.left, r.top, r.right, r.top + (r.bottom - r.top) / 2);
        PrintLine(dc, r.left, r.top, r.left + (r.right - r.left) / 2, r.bottom);
        break;
    case Diagonal::Cross:
        PrintLine(dc, r.left, r.top, r.right, r.bottom);
        PrintLine(dc, r.right, r.top, r.left, r.bottom);
        break;
    default: break;
    }
}

void DrawPicture(DeviceContext& dc, int32_t mode, const QImage& picture, const GRect& r)
{
    const QRect cell = r.ToQRect();
    const QRect whole(QPoint(0, 0), picture.size());
    switch (mode) {
    case PictureMode::TopLeft:
        // As much of the picture as the cell holds; the blit clips at the picture's edge.
        dc.BitBlt(r, picture, QPoint(0, 0));
        break;
    case PictureMode::Centre: {
        const PicturePlacement place = PlacePicture(mode, cell, picture.size());
        dc.BitBlt(GRect::FromQRect(place.target), picture, place.source.topLeft());
        break;
    }
    case PictureMode::Stretch:
    case PictureMode::Fit: {
        dc.SetBrushOrg(QPoint(0, 0));
        const QRect target = mode == PictureMode::Fit ? FitPictureRect(cell, picture.size()) : cell;
        if (!target.isEmpty())
            dc.StretchBlt(GRect::FromQRect(target), picture, whole);
        break;
    }
    default:
        // Tiling, and what the screen also shows for a mode it does not know.
        dc.FillRect(r, GdiBrush{0xFFFFFF, picture});
        break;
    }
}

} // namespace

void PrintLine(DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(QPoint(x1, y1));
    dc.LineTo(QPoint(x2, y2));
}

int PrintedCellMargin(int32_t margin, int logPixelsX, bool previewMode, double displayTenthsPerUnit)
{
    const double tenthsPerDevicePixel = 254.0 / double(logPixelsX);
    const double units = previewMode ? double(margin) / tenthsPerDevicePixel
                                     : double(margin) * tenthsPerDevicePixel / displayTenthsPerUnit;
    if (!std::isfinite(units) || units <= 0.0)
        return 0;
    return int(std::min(std::trunc(units), kLargestMarginUnits));
}

bool PrintCell(DeviceContext* dc, const CGridCtrl& table, int row, int column, const GRect& rect)
{
    const CGridCell* cell = table.GetCell(row, column);
    if (dc == nullptr || cell == nullptr || rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0)
        return false;
    const int saved = dc->SaveDC();
    dc->SetBkMode(BkMode::Transparent);

    CellPaintOptions options;
    options.surface = CellSurface::Paper;
    options.twoColourDevice = dc->Caps().numColors == 2;
    const CellColours colours = ResolveCellColours(table, *cell, options);
    if (colours.background) {
        // One unit further right and down, under the grid lines, so that no white seam
        // shows between coloured cells.
        const GRect filled{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        dc->FillRect(filled, GdiBrush{*colours.background, {}});
    }
    dc->SetTextColor(colours.text);
    dc->SelectFont(ToGdiFontSpec(table.GetCellFont(row, column)));

    dc->SelectPen(GdiPen{table.LineWidth(), table.LineColor()});
    if (table.LineType() != 0 && cell->IsHeading())
        DrawHeadingOutline(*dc, table, row, column, rect);
    // The image-list icon has nowhere to come from: tables here keep no image list, and
    // their pictures are cell pictures.
    DrawDiagonals(*dc, cell->GetDiagonal(), rect);

    const TablePrintState& state = table.PrintState();
    const int margin = PrintedCellMargin(cell->GetMargin(), dc->Caps().logPixelsX, state.previewFlag,
                                         state.displayTenthsPerUnit);
    const GRect area{rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};
    if (const QImage* picture = cell->GetPicture()) {
        if (table.GetColumnKind(column) == ColumnKind::Picture && !area.IsEmpty() && !picture->isNull())
            DrawPicture(*dc, table.GetPictureMode(column), *picture, area);
    } else {
        const CellDisplayText shown = DisplayTextOf(table, row, column, CellSurface::Paper);
        if (!shown.text.isEmpty() && !area.IsEmpty())
            dc->DrawCellText(shown.text, area, shown.flags);
    }
    dc->RestoreDC(saved);
    return true;
}
