#include "TableFile.h"

#include "TableFileModel.h"
#include "TableFileReader.h"
#include "TableFileWriter.h"
#include "fileio/FileReplacing.h"
#include "table/model/GridCtrl.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool Load(CGridCtrl& table, const std::optional<TableFileData>& data, int* fileVersion)
{
    if (!data || !TableCanTake(*data))
        return false;
    ApplyTableFileData(table, *data);
    if (fileVersion != nullptr)
        *fileVersion = data->version;
    return true;
}

} // namespace

bool SaveTableFile(CGridCtrl& table, const QString& fileName)
{
    table.EndEditing();
    const TableFileData data = TableFileDataFromTable(table, TablePictures::EncodedWhenWritten);
    return WriteFileReplacing(fileName, [&data](QIODevice& file) {
        return WriteTableFileData(data, [&file](QByteArrayView piece) {
            return file.write(piece.data(), piece.size()) == piece.size();
        });
    });
}

bool LoadTableFile(CGridCtrl& table, const QString& fileName, int* fileVersion)
{
    // Only plain files: a device or a pipe would be read without end.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::optional<TableFileData> data;
    {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        data = ReadTableFileData(bytes);
    } // the file's bytes go before the pictures are decoded
    file.close();
    return Load(table, data, fileVersion);
}

QByteArray SaveTableToBytes(CGridCtrl& table)
{
    table.EndEditing();
    return WriteTableFileData(TableFileDataFromTable(table, TablePictures::EncodedWhenWritten));
}

bool LoadTableFromBytes(CGridCtrl& table, QByteArrayView bytes, int* fileVersion)
{
    return Load(table, ReadTableFileData(bytes), fileVersion);
}
