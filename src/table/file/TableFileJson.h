#pragma once
#include "TableFileData.h"

#include <QByteArray>

// A table file's content as one JSON object (UTF-8, keys in a fixed order, numbers as
// integers), for people and scripts that look into a file. "version" is data.version.
// Cells appear in row-major order, one object for every cell that has a record or any
// attribute in the file; attributes the file does not store are left out of the object.
QByteArray TableFileDataToJson(const TableFileData& data);
