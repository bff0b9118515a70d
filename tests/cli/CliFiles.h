#pragma once
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>
#include <vector>

// What a command line run left on disk, read back for the tests' comparisons.

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Barcode texts and copies of a saved data table, row by row.
using DataRows = std::vector<std::pair<GbkText, GbkText>>;

inline DataRows SavedDataRows(const QString& file)
{
    CGridCtrl table;
    if (!LoadTableFile(table, file))
        return {{"<not a table file>", ""}};
    DataRows rows;
    for (int row = 1; row < table.GetRowCount(); ++row)
        rows.emplace_back(table.GetCellText(row, 1), table.GetCellText(row, 2));
    return rows;
}
