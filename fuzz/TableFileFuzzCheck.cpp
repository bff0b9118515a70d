/*
 * Checks two promises on raw bytes. Whatever the reader accepts must survive a write and reread
 * unchanged. The table loader must either refuse without changing the table's revision, or accept
 * a file whose saved form loads into a second table.
 */
#include "TableFileFuzzCheck.h"

#include "table/file/TableFile.h"
#include "table/file/TableFileReader.h"
#include "table/file/TableFileWriter.h"
#include "table/model/DesignedTables.h"

bool CheckTableFileBytes(QByteArrayView bytes)
{
    if (std::optional<TableFileData> data = ReadTableFileData(bytes)) {
        // The version is set to 6 before writing, so the reread data must carry 6 as well to
        // compare equal.
        data->version = 6;
        const std::optional<TableFileData> again = ReadTableFileData(WriteTableFileData(*data));
        if (!again || *again != *data)
            return false;
    }

    auto table = CreateDesignedTable(DataTableDesign());
    const uint64_t revision = table->Revision();
    if (!LoadTableFromBytes(*table, bytes))
        return table->Revision() == revision;
    const QByteArray saved = SaveTableToBytes(*table);
    // The saved bytes must be non-empty and must load into a table built from the layout design.
    auto reopened = CreateDesignedTable(LayoutTableDesign());
    return !saved.isEmpty() && LoadTableFromBytes(*reopened, saved);
}
