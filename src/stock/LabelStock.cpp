/*
 * Small computations over a label-stock product: its name, lengths as text, and where its labels
 * lie on the sheet. LabelPlace and LabelsExtent skip grids with a count of zero or below, and
 * LabelsPerSheet counts such grids as none, so all three agree on which labels exist.
 */
#include "LabelStock.h"

QString ProductName(const StockProduct& product) { return product.brand + u' ' + product.part; }

QString MillimetreText(double millimetres)
{
    QString text = QString::number(millimetres, 'f', 2);
    // The loop stops at the decimal point, so "210.00" becomes "210." and then "210", never "21";
    // a tiny negative rounds to "-0.00" and ends as "0".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString ShapeName(LabelShape shape)
{
    switch (shape) {
    case LabelShape::Rectangle: return QStringLiteral("rectangle");
    case LabelShape::Round: return QStringLiteral("round");
    case LabelShape::Ellipse: return QStringLiteral("ellipse");
    case LabelShape::Cd: return QStringLiteral("cd");
    }
    return QString();
}

int LabelsPerSheet(const StockProduct& product)
{
    // The reader caps the sum, but a product may also be built by hand: count in 64 bits.
    qint64 labels = 0;
    for (const StockLayout& layout : product.layouts)
        labels += qint64(qMax(layout.nx, 0)) * qMax(layout.ny, 0);
    return int(qMin<qint64>(labels, kMaxLabelsPerSheet));
}

std::optional<QRectF> LabelPlace(const StockProduct& product, int k)
{
    if (k < 0)
        return std::nullopt;
    for (const StockLayout& layout : product.layouts) {
        if (layout.nx <= 0 || layout.ny <= 0)
            continue;
        const qint64 inLayout = qint64(layout.nx) * layout.ny;
        if (k < inLayout) {
            // Row-major within a grid: with grids of 3x2 and then 2x1, k 7 passes the first 6
            // labels, leaving k 1, which is row 0, column 1 of the second grid.
            const int row = k / layout.nx;
            const int column = k % layout.nx;
            return QRectF(layout.x0Mm + column * layout.dxMm, layout.y0Mm + row * layout.dyMm, product.labelWidthMm,
                          product.labelHeightMm);
        }
        k -= int(inLayout);
    }
    return std::nullopt;
}

QRectF LabelsExtent(const StockProduct& product)
{
    std::optional<QRectF> extent;
    for (const StockLayout& layout : product.layouts) {
        if (layout.nx <= 0 || layout.ny <= 0)
            continue;
        // A grid spans from its first label's corner to the far edge of its last: nx - 1 steps
        // plus one label's width, and the same downwards.
        const QRectF grid(layout.x0Mm, layout.y0Mm, (layout.nx - 1) * layout.dxMm + product.labelWidthMm,
                          (layout.ny - 1) * layout.dyMm + product.labelHeightMm);
        extent = extent ? extent->united(grid) : grid;
    }
    return extent.value_or(QRectF());
}
