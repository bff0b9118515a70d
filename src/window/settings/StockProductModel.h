#pragma once
#include "stock/LabelStock.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the product list on the page 标签纸: one product a row, in the order given.
// It holds pointers into a library that outlives it, and computes a cell only when the view
// asks, so that the whole library (some 1,750 products) fills the list at once.
class StockProductModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kName, kSize, kLabels, kPaper, kColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void SetProducts(QList<const StockProduct*> products);
    const StockProduct* product(int row) const;
    // -1 when the product is not listed.
    int RowOf(const StockProduct* product) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<const StockProduct*> products_;
};
