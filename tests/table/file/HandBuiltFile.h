#pragma once
#include "table/file/TableFileData.h"

#include <QByteArray>
#include <QtEndian>

// Little-endian bytes put together one field at a time, the way the files of older program
// versions were laid out; the tests build their files with this rather than with the
// program's own writer, so that reader and writer are checked against an independent
// account of the format.
class FileBytes {
public:
    FileBytes& Int32(int32_t value);
    // A zero-padded field of size bytes; the text must fit.
    FileBytes& Field(const QByteArray& text, int size);
    FileBytes& Raw(const QByteArray& bytes);
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The little-endian 32-bit number at offset of a file's bytes.
inline int32_t IntAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// The file a program of the given version (1 to 6) would have written for data. Lists a
// version does not know are left out, and so are their counts.
QByteArray HandBuiltFile(const TableFileData& data, int version);

// A table file that uses every list, for round trips and truncation.
TableFileData EveryFeatureData();
