#pragma once
#include "TableFileData.h"
#include "TableFileSource.h"

#include <QByteArrayView>
#include <functional>
#include <optional>

// Reads a table file of any version from 1 to 6. Files come from anywhere, so the bytes are
// treated as hostile: nothing is read past the end, every count is checked against the
// bytes that remain before anything is allocated for it, and a file that ends early or
// holds a negative count or size gives nothing at all. Bytes after the last list are
// ignored. Values are not judged here (a row height of -5 is read as -5); deciding what
// a table can take is the loader's job.
std::optional<TableFileData> ReadTableFileData(QByteArrayView bytes);

// For a loader that reads a file as it goes and wants no copy of the pictures' bytes.
struct TableFileReadHooks {
    // Once the row heights and column widths are read, before the first cell record: false
    // refuses the file there.
    std::function<bool(const TableFileData& data)> sizesRead;
    // Each cell record's picture bytes, in file order, once the rest of the record is read;
    // the bytes lie at offset in the source and are valid only during the call. Given this,
    // the records' `picture` stays empty. False refuses the file.
    std::function<bool(const TableFileData& data, size_t cell, QByteArrayView bytes, qint64 offset)> picture;
};
std::optional<TableFileData> ReadTableFileData(TableFileSource& source, const TableFileReadHooks& hooks);
