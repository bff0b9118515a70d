/*
 * Turns a label product into the text the page 标签纸 shows: the label's size, the paper, and a
 * description of several lines. PaperText and ProductDescription share HasOwnPaper to decide
 * whether a paper is named by its id or shown by its size. All sizes go through MillimetreText.
 */
#include "StockProductText.h"

#include <QStringList>

namespace {

// A paper with no id, the id Other or the id roll (in any case) has no name worth showing, so its
// size is given instead.
bool HasOwnPaper(const StockPaper& paper)
{
    return paper.id.isEmpty() || paper.id.compare(u"Other", Qt::CaseInsensitive) == 0
           || paper.id.compare(u"roll", Qt::CaseInsensitive) == 0;
}

QString LayoutText(const StockLayout& layout) { return QStringLiteral("%1 列 × %2 行").arg(layout.nx).arg(layout.ny); }

} // namespace

QString LabelSizeText(const StockProduct& product)
{
    // Round and CD labels show one diameter only when width and height agree within 0.005; a round
    // label of 40 × 40.01 still shows both.
    if ((product.shape == LabelShape::Round || product.shape == LabelShape::Cd)
        && qAbs(product.labelWidthMm - product.labelHeightMm) < 0.005)
        return QStringLiteral("直径 %1").arg(MillimetreText(product.labelWidthMm));
    return QStringLiteral("%1 × %2").arg(MillimetreText(product.labelWidthMm), MillimetreText(product.labelHeightMm));
}

QString PaperText(const StockPaper& paper)
{
    if (!HasOwnPaper(paper))
        return paper.id;
    const QString size =
        QStringLiteral("%1 × %2 毫米").arg(MillimetreText(paper.widthMm), MillimetreText(paper.heightMm));
    // A roll is named 卷纸 before its size; any other paper of its own shows the size alone.
    return paper.id.compare(u"roll", Qt::CaseInsensitive) == 0 ? QStringLiteral("卷纸 ") + size : size;
}

QString ProductDescription(const StockProduct& product)
{
    QStringList lines;
    QString name = ProductName(product);
    if (!product.description.isEmpty())
        name += QStringLiteral(":") + product.description;
    lines << name;

    QString paper = PaperText(product.paper);
    // A named paper gets its size in brackets, so the sheet line gives the paper's millimetres
    // either way.
    if (!HasOwnPaper(product.paper))
        paper += QStringLiteral("(%1 × %2 毫米)")
                     .arg(MillimetreText(product.paper.widthMm), MillimetreText(product.paper.heightMm));
    const int labels = LabelsPerSheet(product);
    QStringList grids;
    for (const StockLayout& layout : product.layouts)
        grids << LayoutText(layout);
    QString sheet = QStringLiteral("纸张 %1,每张 %2 个标签").arg(paper).arg(labels);
    // One grid follows the count directly; several are counted and joined with +, e.g. 分 2 组:2 列 ×
    // 3 行 + 1 列 × 2 行.
    if (grids.size() == 1)
        sheet += QStringLiteral(",%1").arg(grids.first());
    else if (grids.size() > 1)
        sheet += QStringLiteral(",分 %1 组:%2").arg(grids.size()).arg(grids.join(QStringLiteral(" + ")));
    lines << sheet;

    const QString size =
        QStringLiteral("%1 × %2 毫米").arg(MillimetreText(product.labelWidthMm), MillimetreText(product.labelHeightMm));
    switch (product.shape) {
    case LabelShape::Rectangle:
        lines << (product.cornerRadiusMm > 0
                      ? QStringLiteral("标签 %1,圆角 %2 毫米").arg(size, MillimetreText(product.cornerRadiusMm))
                      : QStringLiteral("标签 %1").arg(size));
        break;
    // Only rectangles are printed as such; any other shape gets its label within the
    // bounding box, and the operator should know before choosing it.
    case LabelShape::Round:
    case LabelShape::Cd:
        lines << QStringLiteral("%1标签,直径 %2 毫米,按 %3的方框排版")
                     .arg(product.shape == LabelShape::Cd ? QStringLiteral("光盘") : QStringLiteral("圆形"),
                          MillimetreText(product.labelWidthMm), size);
        break;
    case LabelShape::Ellipse: lines << QStringLiteral("椭圆标签,按 %1的方框排版").arg(size); break;
    }
    if (!product.equivalentOf.isEmpty())
        lines << QStringLiteral("与 %1 %2 的纸相同").arg(product.brand, product.equivalentOf);
    return lines.join(u'\n');
}
