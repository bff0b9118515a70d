#pragma once
#include <QString>

// Extensions of the two table files: the data table and the label sheet.
inline constexpr char kDataTableExtension[] = ".TMD";
inline constexpr char kLabelSheetExtension[] = ".TXM";

// The name a table is saved under: path with extension appended, unless path already ends
// with it in any letter case (choosing an existing "a.tmd" again replaces that file rather
// than writing "a.tmd.TMD" beside it).
inline QString WithTableExtension(const QString& path, const QString& extension)
{
    if (path.endsWith(extension, Qt::CaseInsensitive))
        return path;
    return path + extension;
}
