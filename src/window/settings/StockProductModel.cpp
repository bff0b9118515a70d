/*
 * A read-only table over a list of product pointers. SetProducts swaps the list inside a model
 * reset, so views drop every row and index before they ask again. Each cell's text comes from the
 * StockProductText functions at the moment the view asks for it.
 */
#include "StockProductModel.h"

#include "StockProductText.h"

void StockProductModel::SetProducts(QList<const StockProduct*> products)
{
    beginResetModel();
    products_ = std::move(products);
    endResetModel();
}

const StockProduct* StockProductModel::product(int row) const
{
    // Rows out of range, including -1 from an invalid index, give null, which data turns into an
    // empty value.
    return row >= 0 && row < products_.size() ? products_[row] : nullptr;
}

int StockProductModel::RowOf(const StockProduct* product) const
{
    // A null product is never looked up; indexOf gives -1 for a product the current search left
    // out.
    return product ? int(products_.indexOf(product)) : -1;
}

int StockProductModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(products_.size());
}

int StockProductModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant StockProductModel::data(const QModelIndex& index, int role) const
{
    const StockProduct* p = product(index.row());
    if (!p)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case kName: return ProductName(*p);
        case kSize: return LabelSizeText(*p);
        case kLabels: return LabelsPerSheet(*p);
        case kPaper: return PaperText(p->paper);
        }
        break;
    // The tooltip adds the description on a line of its own only when there is one.
    case Qt::ToolTipRole: return p->description.isEmpty() ? ProductName(*p) : ProductName(*p) + u'\n' + p->description;
    case Qt::TextAlignmentRole:
        // The count of labels sits centred; every other column reads from the left.
        return index.column() == kLabels ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant StockProductModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kName: return QStringLiteral("标签纸");
    case kSize: return QStringLiteral("标签(毫米)");
    case kLabels: return QStringLiteral("每张");
    case kPaper: return QStringLiteral("纸张");
    }
    return {};
}
