/*
 * Draws the small preview of the 标签纸 page in one of four contents chosen by the Show calls. Each
 * Show call sets the content, the product and the start position, then schedules a repaint.
 * paintEvent fills the background and hands over to one painter per content; Nothing paints only
 * the background. PaperRect fits a paper size in millimetres into the widget, and LabelRect and
 * the painters convert millimetres to pixels with the scale it implies.
 */
#include "StockSheetView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Pixels kept free on each side of the widget; PaperRect fits the paper inside what remains.
constexpr int kMargin = 6;
const QColor kBackground(0xee, 0xf1, 0xf5);
const QColor kPaperEdge(0x5d, 0x6d, 0x7e);
// Light enough that a sheet of hundreds of small labels still reads as paper.
const QColor kDieCut(0xb8, 0xbe, 0xc6);

// A roll as the drawing shows it: 50 × 30 mm labels, 3 mm apart, on a liner 2 mm wider.
constexpr double kRollLabelWidth = 50;
constexpr double kRollLabelHeight = 30;
constexpr double kRollGap = 3;
constexpr double kRollLiner = 2;
constexpr int kRollLabels = 3;

// The table as the drawing shows it: an A4 page of grid cells inside the page margins.
constexpr double kTablePageWidth = 210;
constexpr double kTablePageHeight = 297;
constexpr double kTableMargin = 20;
constexpr int kTableColumns = 4;
constexpr int kTableRows = 12;

} // namespace

// paintEvent fills the whole rect first, so Qt need not clear the background before each paint.
StockSheetView::StockSheetView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// A null product falls back to the empty drawing. Positions of start are counted from 1, so start
// 1 marks no label as used.
void StockSheetView::ShowSheet(const StockProduct* product, int start)
{
    if (!product) {
        ShowNothing();
        return;
    }
    content_ = Content::Sheet;
    product_ = product;
    start_ = start;
    update();
}

// The roll and the table ignore product and start, so both are reset to their neutral values.
void StockSheetView::ShowOnePerPage()
{
    content_ = Content::OnePerPage;
    product_ = nullptr;
    start_ = 1;
    update();
}

void StockSheetView::ShowTable()
{
    content_ = Content::Table;
    product_ = nullptr;
    start_ = 1;
    update();
}

void StockSheetView::ShowNothing()
{
    content_ = Content::Nothing;
    product_ = nullptr;
    start_ = 1;
    update();
}

QSize StockSheetView::sizeHint() const { return {200, 240}; }

// Keeps the paper's aspect and centres it. Example at the 200×240 hint: room is 188×228, an A4
// 210×297 page gives scale min(0.895, 0.768) = 0.768, so 161×228 px at about (19.4, 6). Returns an
// empty rect for a non-positive size or a widget smaller than its margins.
QRectF StockSheetView::PaperRect(double widthMm, double heightMm) const
{
    const QRectF room = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (widthMm <= 0 || heightMm <= 0 || room.isEmpty())
        return {};
    const double scale = std::min(room.width() / widthMm, room.height() / heightMm);
    const QSizeF size(widthMm * scale, heightMm * scale);
    return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

std::optional<QRectF> StockSheetView::LabelRect(int k) const
{
    if (content_ != Content::Sheet || !product_)
        return std::nullopt;
    const std::optional<QRectF> place = LabelPlace(*product_, k);
    const QRectF paper = PaperRect(product_->paper.widthMm, product_->paper.heightMm);
    if (!place || paper.isEmpty())
        return std::nullopt;
    // The same pixels-per-millimetre PaperRect used, so label places line up with the drawn paper.
    const double scale = paper.width() / product_->paper.widthMm;
    return QRectF(paper.topLeft() + place->topLeft() * scale, place->size() * scale);
}

void StockSheetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    if (content_ == Content::Sheet)
        PaintSheet(painter);
    else if (content_ == Content::OnePerPage)
        PaintRoll(painter);
    else if (content_ == Content::Table)
        PaintTable(painter);
}

// Only reached with Content::Sheet, which ShowSheet sets only with a non-null product.
void StockSheetView::PaintSheet(QPainter& painter) const
{
    const QRectF paper = PaperRect(product_->paper.widthMm, product_->paper.heightMm);
    if (paper.isEmpty())
        return;
    painter.setPen(QPen(kPaperEdge, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(paper);

    const double scale = paper.width() / product_->paper.widthMm;
    const double radius = product_->cornerRadiusMm * scale;
    // Some products of the library reach a little past their paper; their labels are drawn
    // as the product says, on the paper's edge, as they would print.
    painter.setClipRect(paper.adjusted(-1, -1, 1, 1));
    const int labels = LabelsPerSheet(*product_);
    for (int k = 0; k < labels; ++k) {
        const std::optional<QRectF> place = LabelRect(k);
        // Label places are read in order, so the first missing one ends the drawing.
        if (!place)
            break;
        const int position = k + 1;
        // With start 3, labels k = 0 and 1 (positions 1 and 2) are filled as used, k = 2 is the
        // start, and the rest are free.
        const QColor fill = position < start_ ? kUsedColor : position == start_ ? kStartColor : kFreeColor;
        painter.setPen(QPen(position == start_ ? kStartColor.darker(140) : kDieCut, 1));
        painter.setBrush(fill);
        switch (product_->shape) {
        case LabelShape::Rectangle: painter.drawRoundedRect(*place, radius, radius); break;
        case LabelShape::Round:
        case LabelShape::Ellipse:
        // Round, ellipse and CD labels are all drawn as the ellipse inscribed in the label's
        // rectangle.
        case LabelShape::Cd: painter.drawEllipse(*place); break;
        }
    }
}

void StockSheetView::PaintRoll(QPainter& painter) const
{
    // Liner is 50 + 2·2 = 54 mm wide and 3·(30 + 3) + 3 = 102 mm tall, so each label has a 3 mm
    // gap above it and the last one below.
    const double linerWidth = kRollLabelWidth + 2 * kRollLiner;
    const double linerHeight = kRollLabels * (kRollLabelHeight + kRollGap) + kRollGap;
    const QRectF liner = PaperRect(linerWidth, linerHeight);
    if (liner.isEmpty())
        return;
    const double scale = liner.width() / linerWidth;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf7, 0xf3, 0xe8));
    painter.drawRect(liner);
    for (int i = 0; i < kRollLabels; ++i) {
        // Label tops sit at 3, 36 and 69 mm, and the first label is marked as the start.
        const QRectF label(liner.left() + kRollLiner * scale,
                           liner.top() + (kRollGap + i * (kRollLabelHeight + kRollGap)) * scale,
                           kRollLabelWidth * scale, kRollLabelHeight * scale);
        painter.setPen(QPen(i == 0 ? kStartColor.darker(140) : kDieCut, 1));
        painter.setBrush(i == 0 ? kStartColor : kFreeColor);
        painter.drawRoundedRect(label, 2 * scale, 2 * scale);
    }
}

void StockSheetView::PaintTable(QPainter& painter) const
{
    const QRectF paper = PaperRect(kTablePageWidth, kTablePageHeight);
    if (paper.isEmpty())
        return;
    painter.setPen(QPen(kPaperEdge, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(paper);
    const double scale = paper.width() / kTablePageWidth;
    // The grid is 170 × 257 mm inside the 20 mm margins.
    const QRectF grid = paper.adjusted(kTableMargin * scale, kTableMargin * scale, -kTableMargin * scale,
                                       -kTableMargin * scale);
    // Turned off so the one-pixel grid lines are not spread over two pixel rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kPaperEdge, 1));
    painter.setBrush(Qt::NoBrush);
    // Draws columns + 1 lines, 5 verticals for 4 columns; the rows loop draws 13 horizontals for
    // 12 rows.
    for (int column = 0; column <= kTableColumns; ++column) {
        const double x = grid.left() + grid.width() * column / kTableColumns;
        painter.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
    }
    for (int row = 0; row <= kTableRows; ++row) {
        const double y = grid.top() + grid.height() * row / kTableRows;
        painter.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }
}
