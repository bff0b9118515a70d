/*
 * Builds the command-line look into a table: TableToJson fills the file data the way a save would
 * and turns it into JSON, and WriteCellPictures writes each cell picture as its own bitmap file
 * through the replacing writer, syncing the whole batch once at the end.
 */
#include "TableDump.h"

#include "TableFileJson.h"
#include "TableFileModel.h"
#include "fileio/FileReplacing.h"
#include "table/model/GridCtrl.h"

#include <QDir>

QByteArray TableToJson(const CGridCtrl& table, int fileVersion)
{
    // The dump tells only the pictures' sizes: encoding them all would hold a sheet's
    // bitmap files in memory at once.
    TableFileData data = TableFileDataFromTable(table, TablePictures::EncodedWhenWritten);
    data.version = fileVersion;
    return TableFileDataToJson(data);
}

bool WriteCellPictures(const CGridCtrl& table, const QString& dir, QString* error)
{
    const QDir folder(dir);
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    // Many small files: synced once, after the last.
    BatchSync batch(dir);
    bool allWritten = true;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            if (!table.HasCellPicture(row, column))
                continue;
            // Names come from zero-based table indexes, so row 3, column 7 becomes 3_7.bmp.
            const QString path = folder.filePath(QStringLiteral("%1_%2.bmp").arg(row).arg(column));
            QString reason;
            if (!WriteFileReplacing(path, table.GetCellPictureBytes(row, column), &reason,
                                    ReplacingFile::Durability::SyncedLater)) {
                // Only the first failure's reason reaches error, and the remaining cells are still
                // written, so one bad file does not stop the rest.
                if (allWritten && error != nullptr)
                    *error = reason;
                allWritten = false;
            }
        }
    }
    QString reason;
    // The sync's reason is reported only when every write succeeded, so error keeps the earliest
    // failure.
    if (!batch.Sync(&reason)) {
        if (allWritten && error != nullptr)
            *error = reason;
        allWritten = false;
    }
    return allWritten;
}
