#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CGridCtrl;

// Saving and opening a whole table as a table file (".TMD" data table, ".TXM" label sheet).
// Neither shows a message.

// Writes the table as a version 6 file. The file is written beside the target under
// another name and renamed over it only when every byte is on disk, so a failed save
// answers false and leaves an existing file as it was; `error`, when given, gets the
// system's reason. In-place editing ends first.
bool SaveTableFile(CGridCtrl& table, const QString& fileName, QString* error = nullptr);

// Replaces the table by the content of a file of version 1 to 6. The whole file is read
// and checked before the table is touched: a file that cannot be read, is not a table
// file, ends early, or holds counts the table cannot take answers false and leaves the
// table exactly as it was. fileVersion, when given, receives the version that was read.
bool LoadTableFile(CGridCtrl& table, const QString& fileName, int* fileVersion = nullptr);

// The same without a file, for tools and tests.
QByteArray SaveTableToBytes(CGridCtrl& table);
bool LoadTableFromBytes(CGridCtrl& table, QByteArrayView bytes, int* fileVersion = nullptr);
