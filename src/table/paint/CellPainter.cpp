/*
 * Resolves each cell's colours, picture placement and font, then draws one cell at a time with Qt.
 * Paint is the entry point: it saves the painter, fills the background from ResolveCellColours and
 * draws the heading outline and diagonals with the table's line pen. It then draws either the
 * picture, through DrawPicture and PlacePicture, or the text from DisplayTextOf in the font
 * FontFor returns, and restores the painter. FontFor keeps the fonts it makes in fonts_ and
 * remembers its last answer, so one CellPainter kept for a whole paint makes each distinct font
 * once. Device sizes are table units times options.unitScale, turned into ints by ScaledInt.
 */
#include "table/paint/CellPainter.h"

#include "gdi/GdiFont.h"
#include "gdi/TextRoutine.h"
#include "table/model/GridCtrl.h"
#include "table/model/SystemColors.h"
#include "table/paint/ScreenPictureCache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Pixel size up to which screen text keeps its font's bitmaps.
constexpr int kLargestBitmapText = 16;

// Converts a scaled double to int without an out-of-range conversion: NaN and infinities become 0,
// and anything beyond ±1e9 is clamped, so a huge unitScale still gives a representable size.
int ScaledInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(value, -1e9, 1e9));
}

// One table unit in device pixels, never less than a pixel.
int OneUnit(const CellPaintOptions& options) { return std::max(1, ScaledInt(std::round(options.unitScale))); }

QPen LinePen(const CGridCtrl& table, const CellPaintOptions& options)
{
    // Rounds LineWidth times unitScale and keeps at least one pixel, so a thin line at a small
    // scale still draws. Flat caps stop each line exactly at its end points.
    const int width = std::max(1, ScaledInt(std::round(table.LineWidth() * options.unitScale)));
    return QPen(ToQColor(table.LineColor()), width, Qt::SolidLine, Qt::FlatCap);
}

// The pen a black-and-white printer would print coloured text with.
ColorRef GreyForTwoColourDevice(ColorRef color)
{
    const auto red = int((color & 0xFF) * 0.30);
    const auto green = int((color >> 8 & 0xFF) * 0.59);
    const auto blue = int((color >> 16 & 0xFF) * 0.11);
    return ToColorRef(red, green, blue);
}

} // namespace

CellColours ResolveCellColours(const CGridCtrl& table, const CGridCell& cell, const CellPaintOptions& options)
{
    const bool screen = options.surface == CellSurface::Screen;
    const ColorRef ownBackground = cell.GetBkColor();
    const ColorRef ownText = cell.GetTextColor();
    const bool hasBackground = ownBackground != kUseTableColor;
    const bool hasText = ownText != kUseTableColor;

    CellColours colours;
    if (cell.IsHeading()) {
        colours.background = hasBackground ? ownBackground : table.FixedBkColor();
        colours.text = hasBackground && hasText ? ownText : table.HeadingTextColor();
        return colours;
    }
    // A cell whose own background equals the table's BkColor gets no background: on paper it stays
    // unfilled, and on screen the fill below gives the same colour anyway.
    if (hasBackground && ownBackground != table.BkColor())
        colours.background = ownBackground;
    const ColorRef fallback = screen ? table.TextColor() : ColorRef(0);
    // Example on paper: a cell with no colours of its own gets black text, while one whose own
    // text colour is red, differing from TextColor, keeps red even without a background.
    colours.text = hasText && (hasBackground || ownText != table.TextColor()) ? ownText : fallback;
    if (screen) {
        // On screen every cell ends with a background. Selection then overrides both colours and
        // the cursor only the text, so a selected cursor cell shows LightColor on SelectBkColor.
        if (!colours.background)
            colours.background = table.BkColor();
        if (options.selected) {
            colours.background = table.SelectBkColor();
            colours.text = table.SelectColor();
        }
        if (options.cursor)
            colours.text = table.LightColor();
    } else if (options.twoColourDevice && !colours.background) {
        colours.text = GreyForTwoColourDevice(colours.text);
    }
    return colours;
}

QRect FitPictureRect(const QRect& cell, const QSize& picture)
{
    // The sizes are widened to 64 bits so the cross products below cannot overflow for any int
    // sizes.
    const int64_t cw = cell.width();
    const int64_t ch = cell.height();
    const int64_t w = picture.width();
    const int64_t h = picture.height();
    if (cw <= 0 || ch <= 0 || w <= 0 || h <= 0)
        return cell;
    // cw / ch against w / h, compared exactly.
    const int64_t cellSide = cw * h;
    const int64_t pictureSide = w * ch;
    const double proportion = double(w) / double(h);
    // Example: a 200×100 cell and a 50×50 picture give 10000 against 5000, so the cell is the
    // wider one; width = 100 × 1 = 100 and x = left + 50, a 100×100 rectangle centred across the
    // cell.
    if (cellSide > pictureSide) {
        const int width = int(double(ch) * proportion);
        const int x = cell.left() + int((double(cw) - width) * 0.5);
        return QRect(x, cell.top(), width, int(ch));
    }
    // Equal proportions fill the cell exactly, with no rounding from the double arithmetic.
    if (cellSide == pictureSide)
        return cell;
    // Here the cell is taller than the picture's proportions: full width, height from the
    // proportion, centred vertically.
    const int height = int(double(cw) / proportion);
    const int y = cell.top() + int((double(ch) - height) * 0.5);
    return QRect(cell.left(), y, int(cw), height);
}

PicturePlacement PlacePicture(int32_t mode, const QRect& cell, const QSize& picture)
{
    const QRect whole(QPoint(0, 0), picture);
    switch (mode) {
    // Draws the picture at its natural size from the cell's corner, cropping whatever passes the
    // right and bottom edges; nothing is scaled.
    case PictureMode::TopLeft: {
        const QSize shown(std::min(picture.width(), cell.width()), std::min(picture.height(), cell.height()));
        return {QRect(QPoint(0, 0), shown), QRect(cell.topLeft(), shown)};
    }
    case PictureMode::Stretch: return {whole, cell};
    case PictureMode::Centre: {
        // Per axis, a picture smaller than the cell is centred at its own size; a larger one fills
        // the cell from its start, and because the source begins at the picture's origin, its
        // leading part shows. Example: with a cell 100 wide, a picture 40 wide gives x = left + 30
        // and width 40; one 150 wide gives x = left and width 100.
        const auto along = [](int space, int size, int start) {
            return space > size ? std::pair{start + (space - size) / 2, size} : std::pair{start, space};
        };
        const auto [x, width] = along(cell.width(), picture.width(), cell.left());
        const auto [y, height] = along(cell.height(), picture.height(), cell.top());
        return {QRect(0, 0, width, height), QRect(x, y, width, height)};
    }
    case PictureMode::Fit: return {whole, FitPictureRect(cell, picture)};
    // Tile and every other mode get the whole picture over the whole cell; DrawPicture handles
    // tiling and unknown modes before it ever calls this.
    default: return {whole, cell};
    }
}

GdiFontSpec ToGdiFontSpec(const LogFont& font)
{
    GdiFontSpec fontSpec;
    fontSpec.height = font.height;
    fontSpec.weight = font.weight;
    fontSpec.italic = font.italic != 0;
    fontSpec.underline = font.underline != 0;
    fontSpec.strikeOut = font.strikeOut != 0;
    fontSpec.quality = font.quality;
    // The face name is held as GBK bytes and converted for Qt; the height is copied in table
    // units, and FontFor scales it.
    fontSpec.faceName = GbkToQString(font.FaceName());
    return fontSpec;
}

QFont CellPainter::FontFor(const LogFont& font, const CellPaintOptions& options)
{
    // Nearly every cell shares the table's default font, so the last one answers most asks.
    const FontSurface surface{options.surface, options.unitScale, options.fontDpi};
    // For the same font record on the same surface as the previous call, the previous QFont is
    // returned without building a key.
    if (lastFont_ && *lastFont_ == font && lastSurface_ == surface)
        return lastQFont_;
    // The key is the font record's bytes followed by the raw bytes of surface, scale and dpi, so
    // one font at two scales gets two entries.
    std::string key = font.ToBytes().toStdString();
    key.append(reinterpret_cast<const char*>(&surface.surface), sizeof surface.surface);
    key.append(reinterpret_cast<const char*>(&surface.unitScale), sizeof surface.unitScale);
    key.append(reinterpret_cast<const char*>(&surface.dpi), sizeof surface.dpi);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        GdiFontSpec fontSpec = ToGdiFontSpec(font);
        // The height is scaled here from table units to device pixels, which is why unitScale is
        // part of the key.
        fontSpec.height = ScaledInt(std::round(double(font.height) * options.unitScale));
        QFont made = MakeGdiFont(fontSpec, options.fontDpi);
        // Small Song text on screen reads best from the face's own bitmaps, black and
        // sharp as on the desktop these tables come from; smoothing turns it grey.
        if (options.surface == CellSurface::Screen && fontSpec.quality == 0 && made.pixelSize() <= kLargestBitmapText)
            made.setStyleStrategy(QFont::NoAntialias);
        found = fonts_.emplace(std::move(key), made).first;
    }
    // Remembered on both a hit and a miss, so the next identical request takes the shortcut.
    lastFont_ = font;
    lastSurface_ = surface;
    lastQFont_ = found->second;
    return lastQFont_;
}

bool CellPainter::Paint(QPainter& painter, int row, int column, const QRect& rect, const CellPaintOptions& options)
{
    const CGridCell* cell = table_.GetCell(row, column);
    // Returns before save(), so a false result leaves the painter untouched and needs no restore.
    if (cell == nullptr || !painter.isActive() || rect.width() <= 0 || rect.height() <= 0)
        return false;
    // The pen, clip, brush origin and render hint that the helpers set below are all undone by the
    // restore at the end, so the next cell starts from the caller's state.
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);

    const CellColours colours = ResolveCellColours(table_, *cell, options);
    if (colours.background) {
        // On paper the fill reaches one unit further, under the grid line to the right
        // and below, so no white seam shows between coloured cells.
        const int extra = options.surface == CellSurface::Paper ? OneUnit(options) : 0;
        painter.fillRect(rect.adjusted(0, 0, extra, extra), ToQColor(*colours.background));
    }
    // The outline needs a line type; with LineType 0, heading cells draw none.
    if (options.headingOutline && cell->IsHeading() && table_.LineType() != 0)
        DrawHeadingOutline(painter, row, column, rect, options);
    // Diagonals are drawn after the fill and before the content, so text and pictures lie over
    // them.
    DrawDiagonals(painter, cell->GetDiagonal(), rect, options);

    if (!options.hideContent) {
        const double marginValue = double(cell->GetMargin()) * options.marginScale;
        // A negative margin from a file would spill the content over the neighbours.
        const int margin = std::max(0, ScaledInt(std::trunc(marginValue)));
        // A cell holding a picture never draws text; outside a picture column, or when the margins
        // leave no valid area, it draws nothing.
        if (const QImage* picture = cell->GetPicture()) {
            // Pictures keep their natural size on screen: label cells are only a few
            // pixels larger than their labels.
            const QRect area = options.surface == CellSurface::Screen ? rect
                                                                      : rect.adjusted(margin, margin, -margin, -margin);
            if (table_.GetColumnKind(column) == ColumnKind::Picture && area.isValid())
                DrawPicture(painter, column, *picture, area, options);
        } else {
            // On screen the margin keeps text off the vertical grid lines only: taken from
            // the top and bottom too it would leave a 24-pixel row 6 pixels for its text.
            const QRect area = options.surface == CellSurface::Screen ? rect.adjusted(margin, 0, -margin, 0)
                                                                      : rect.adjusted(margin, margin, -margin, -margin);
            const CellDisplayText shown = DisplayTextOf(table_, row, column, options.surface);
            // The text and area are checked before FontFor, so empty cells create no fonts.
            if (!shown.text.isEmpty() && area.width() > 0 && area.height() > 0) {
                painter.setPen(ToQColor(colours.text));
                DrawTextRoutine(painter, FontFor(table_.GetCellFont(row, column), options), shown.text, area,
                                shown.flags);
            }
        }
    }
    painter.restore();
    return true;
}

void CellPainter::DrawHeadingOutline(QPainter& painter, int row, int column, const QRect& rect,
                                     const CellPaintOptions& options) const
{
    painter.setPen(LinePen(table_, options));
    // Right and bottom are one past the last pixel, where the next cell's grid line falls. Cells
    // past the first column draw their left line one unit left, on the line shared with the
    // previous cell, and cells past the first row draw their top line one unit up; cells past both
    // also lengthen these lines by one unit to close the top-left corner.
    const int unit = OneUnit(options);
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    const bool inside = row > 0 && column > 0;

    const int leftX = column > 0 ? left - unit : left;
    painter.drawLine(leftX, inside ? top - unit : top, leftX, bottom);
    const int topY = row > 0 ? top - unit : top;
    painter.drawLine(inside ? left - unit : left, topY, right, topY);
    // A right or bottom edge is drawn only on the last fixed or last overall column or row;
    // elsewhere the next cell's left or top line covers it. Example: with 2 fixed columns, column
    // 1 draws its right edge and column 0 does not.
    if (column == table_.GetFixedColumnCount() - 1 || column == table_.GetColumnCount() - 1)
        painter.drawLine(right, top, right, bottom);
    if (row == table_.GetFixedRowCount() - 1 || row == table_.GetRowCount() - 1)
        painter.drawLine(left, bottom, right, bottom);
}

void CellPainter::DrawDiagonals(QPainter& painter, int32_t style, const QRect& rect,
                                const CellPaintOptions& options) const
{
    if (style == Diagonal::None)
        return;
    painter.setPen(LinePen(table_, options));
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    // Two draws lines from the top-left corner to the middle of the right edge and to the middle
    // of the bottom edge: in a 100×40 rect at the origin, to (100,20) and to (50,40).
    switch (style) {
    case Diagonal::One: painter.drawLine(left, top, right, bottom); break;
    case Diagonal::Two:
        painter.drawLine(left, top, right, top + (bottom - top) / 2);
        painter.drawLine(left, top, left + (right - left) / 2, bottom);
        break;
    case Diagonal::Cross:
        painter.drawLine(left, top, right, bottom);
        painter.drawLine(right, top, left, bottom);
        break;
    default: break;
    }
}

void CellPainter::DrawPicture(QPainter& painter, int column, const QImage& cellPicture, const QRect& rect,
                              const CellPaintOptions& options) const
{
    const int32_t mode = table_.GetPictureMode(column);
    // Only the stretching modes scale the picture, so only they get smooth filtering and the
    // 32-bit copy.
    const bool stretching = mode == PictureMode::Stretch || mode == PictureMode::Fit;
    QImage picture = pictures_ != nullptr ? pictures_->Drawable(cellPicture) : cellPicture;
    // A colour-table picture the cache did not turn into 32 bits (too large for it, or no
    // cache) is stretched from a 32-bit copy: Qt smooths the two formats differently.
    if (stretching)
        picture = Rgb32Picture(picture);
    // A non-positive or non-finite scale falls back to 1, so the divisions below stay defined.
    const double scale = options.unitScale > 0.0 && std::isfinite(options.unitScale) ? options.unitScale : 1.0;
    // One picture pixel is one table unit.
    const QSize natural(std::max(1, ScaledInt(std::round(picture.width() * scale))),
                        std::max(1, ScaledInt(std::round(picture.height() * scale))));
    // Intersecting keeps any clip the caller set; Paint's restore removes this one.
    painter.setClipRect(rect, Qt::IntersectClip);
    // Tile, and any mode PictureMode does not know, repeats the picture from the cell's top-left
    // corner, scaled by the brush transform.
    if (mode == PictureMode::Tile || !PictureMode::IsValid(mode)) {
        QBrush brush(picture);
        if (scale != 1.0)
            brush.setTransform(QTransform::fromScale(scale, scale));
        painter.setBrushOrigin(rect.topLeft());
        painter.fillRect(rect, brush);
        return;
    }
    // Placement works in device pixels on the natural size, and the source is then divided by the
    // scale back into picture pixels. Example: at scale 2, a 30×20 picture is 60×40 natural;
    // top-left in a 50×50 cell shows 50×40, read from a 25×20 source.
    const PicturePlacement place = PlacePicture(mode, rect, natural);
    if (place.target.isEmpty() || place.source.isEmpty())
        return;
    const QRectF source(place.source.x() / scale, place.source.y() / scale, place.source.width() / scale,
                        place.source.height() / scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, stretching);
    painter.drawImage(QRectF(place.target), picture, source);
}
