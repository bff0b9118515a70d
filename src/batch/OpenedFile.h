#pragma once
#include <QString>

// What a file handed to 打开 or to the program by the desktop is taken for.
enum class OpenedFileKind { DataTable, LabelSheet, CodeList };

// By the extension in any letter case (".TMD", ".TXM", ".txt", ".csv"); a file with another
// name is a table file when it begins with the table files' "TBRA" (taken as a data table,
// which is what 打开 on the data page does with it) and a code list otherwise.
OpenedFileKind KindOfOpenedFile(const QString& path);
