#pragma once
#include "TableFileData.h"

#include <QByteArrayView>
#include <optional>

// Reads a table file of any version from 1 to 6. Files come from anywhere, so the bytes are
// treated as hostile: nothing is read past the end, every count is checked against the
// bytes that remain before anything is allocated for it, and a file that ends early or
// holds a negative count or size gives nothing at all. Bytes after the last list are
// ignored. Values are not judged here (a row height of -5 is read as -5); deciding what
// a table can take is the loader's job.
std::optional<TableFileData> ReadTableFileData(QByteArrayView bytes);
