#pragma once
#include "TableFileData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

// Writes a table file in the newest version, whatever version the data was read as. Texts
// go into fixed fields up to the field's size, cut before a double-byte character that
// would not fit whole; a cell text is written up to its first zero byte.

// Receives the file's bytes in order, in pieces; answers false to stop the writing.
using TableFileSink = std::function<bool(QByteArrayView)>;

// Streams the file into sink, so that pictures go out without a second copy of them.
// False when a count or size does not fit the file's 32-bit fields (nothing is written
// then) or when the sink refuses.
bool WriteTableFileData(const TableFileData& data, const TableFileSink& sink);

// The whole file; empty when it cannot be written (a valid file is never empty).
QByteArray WriteTableFileData(const TableFileData& data);

// How many bytes WriteTableFileData gives, without writing them; -1 when it would fail.
qint64 TableFileSize(const TableFileData& data);
