/*
 * Sorts an opened path into data table, label sheet or code list, by extension first and by the
 * first four bytes only when the extension says nothing.
 */
#include "OpenedFile.h"

#include "TableFileNames.h"

#include <QFile>

OpenedFileKind KindOfOpenedFile(const QString& path)
{
    if (path.endsWith(QLatin1String(kLabelSheetExtension), Qt::CaseInsensitive))
        return OpenedFileKind::LabelSheet;
    if (path.endsWith(QLatin1String(kDataTableExtension), Qt::CaseInsensitive))
        return OpenedFileKind::DataTable;
    if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return OpenedFileKind::CodeList;
    QFile file(path);
    // A file that cannot be opened, or holds fewer than four bytes, falls through to a code list.
    if (file.open(QIODevice::ReadOnly) && file.read(4) == "TBRA")
        return OpenedFileKind::DataTable;
    return OpenedFileKind::CodeList;
}
