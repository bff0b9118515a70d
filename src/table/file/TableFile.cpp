#include "TableFile.h"

#include "TableFileModel.h"
#include "TableFileReader.h"
#include "TableFileWriter.h"
#include "fileio/FileReplacing.h"
#include "table/model/GridCtrl.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The file is read once, front to back; each picture is decoded as its record goes by and
// only the decoded pictures stay. The table is touched only once the whole file has been
// read and checked.
bool Load(CGridCtrl& table, TableFileSource& source, int* fileVersion)
{
    CellPictureDecoder pictures(
        [&source](qint64 offset, qint64 size, QByteArrayView& bytes) { return source.ReadAt(offset, size, bytes); },
        std::nullopt);
    TableFileReadHooks hooks;
    // A table too large is refused before its pictures are decoded.
    hooks.sizesRead = [](const TableFileData& data) { return TableCanTake(data); };
    hooks.picture = [&pictures](const TableFileData& data, size_t cell, QByteArrayView bytes, qint64 offset) {
        return pictures.Add(cell, TableHasCell(data, data.cells[cell]), bytes, offset);
    };
    const std::optional<TableFileData> data = ReadTableFileData(source, hooks);
    if (!data || !TableCanTake(*data))
        return false;
    const std::optional<CellPictures> decoded = pictures.Finish(data->cells.size());
    if (!decoded)
        return false;
    ApplyTableFileData(table, *data, *decoded);
    if (fileVersion != nullptr)
        *fileVersion = data->version;
    return true;
}

} // namespace

bool SaveTableFile(CGridCtrl& table, const QString& fileName, QString* error)
{
    table.EndEditing();
    const TableFileData data = TableFileDataFromTable(table, TablePictures::EncodedWhenWritten);
    return WriteFileReplacing(
        fileName,
        [&data](QIODevice& file) {
            return WriteTableFileData(
                data, [&file](QByteArrayView piece) { return file.write(piece.data(), piece.size()) == piece.size(); });
        },
        error);
}

bool LoadTableFile(CGridCtrl& table, const QString& fileName, int* fileVersion)
{
    // Only plain files: a device or a pipe would be read without end.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    // The source buffers for itself.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    FileTableFileSource source(file);
    return Load(table, source, fileVersion);
}

QByteArray SaveTableToBytes(CGridCtrl& table)
{
    table.EndEditing();
    return WriteTableFileData(TableFileDataFromTable(table, TablePictures::EncodedWhenWritten));
}

bool LoadTableFromBytes(CGridCtrl& table, QByteArrayView bytes, int* fileVersion)
{
    MemoryTableFileSource source(bytes);
    return Load(table, source, fileVersion);
}
