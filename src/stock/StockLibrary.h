#pragma once
#include "LabelStock.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where label products are read from.
struct StockFolders {
    // The template library's folder (glabels-data's libglabels-3.0/templates), found in the
    // XDG data folders; empty when it is not installed.
    QString library;
    // The operator's own products in the same format: $XDG_CONFIG_HOME/vennory/templates.
    QString own;
};

// The two folders of this process: XDG_DATA_DIRS (through QStandardPaths) and
// XDG_CONFIG_HOME, read when called.
StockFolders DefaultStockFolders();

// Every label product of the template library and of the operator's folder, equivalents
// as products of their own, in the library's order (brand, then part number). The
// operator's files are read last: a product of theirs with the brand and part of one in
// the library replaces it.
class StockLibrary {
public:
    StockLibrary() = default;
    static StockLibrary Read(const StockFolders& folders);

    const QList<StockProduct>& products() const { return products_; }
    // One line per refused file or skipped product, "FILE: why", in reading order.
    const QStringList& messages() const { return messages_; }
    // How many XML files of products were read or refused.
    int fileCount() const { return fileCount_; }

    // The products that every word of text matches (StockSearch.h), in the library's order.
    QList<const StockProduct*> Search(const QString& text) const;
    // The product named "BRAND PART" (case does not matter), or else the only product with
    // that part number; nullptr when there is none or the part number alone is ambiguous.
    const StockProduct* Find(const QString& name) const;

    // What Read does after reading the files, for readers of other sources: equivalents get
    // the sheet they name (or are dropped with a message), later products replace earlier
    // ones of the same brand and part, and the list is sorted.
    void Assemble(QList<StockProduct> products);

private:
    QList<StockProduct> products_;
    QStringList messages_;
    int fileCount_ = 0;
};
