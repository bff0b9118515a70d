#pragma once
#include "SettingsFile.h"

#include <QString>

// What a print of labels goes onto: the table (today's printing, the default) or a label
// product, whose die-cut labels each get one label of the run. Kept in the settings file,
// never in a table file; the command line's --stock, --start and --outlines replace it for
// one run.
struct StockChoice {
    // The product as the label-stock library names it ("Avery L7160"), or kOnePerPage for a
    // label printer that takes one label a page on whatever paper is chosen; empty: the table.
    QString product;
    static QString OnePerPage() { return QStringLiteral("one-per-page"); }
    // The label position of the first sheet the run starts at, from 1 (a sheet already
    // partly used).
    int start = 1;
    // The labels' outlines printed too, for a test on plain paper.
    bool outlines = false;

    bool PrintsTable() const { return product.isEmpty(); }
    friend bool operator==(const StockChoice&, const StockChoice&) = default;
};

// The stock choice in the settings file. A missing or unreadable entry reads as the table.
class StockChoiceStore {
public:
    explicit StockChoiceStore(QString file = DefaultSettingsFile());

    StockChoice Load() const;
    // False, with the reason in errorString, when the start is below 1 or the file could not
    // be written; then nothing was stored.
    bool Store(const StockChoice& choice);
    QString errorString() const { return error_; }

private:
    QString file_;
    QString error_;
};
