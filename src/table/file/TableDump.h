#pragma once
#include <QByteArray>
#include <QString>

class CGridCtrl;

// A look into a table as its file would store it, for the command line.

// One JSON object (UTF-8, keys in a fixed order) describing what a save of the table would
// write, with "version" set to fileVersion, the version of the file it came from.
QByteArray TableToJson(const CGridCtrl& table, int fileVersion);

// Every cell picture as the bitmap file a save would store, written as DIR/ROW_COL.bmp;
// the folder is created when missing. False when a file cannot be written; `error`, when
// given, gets the system's reason for the first.
bool WriteCellPictures(const CGridCtrl& table, const QString& dir, QString* error = nullptr);
