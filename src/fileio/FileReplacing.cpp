/*
 * Writes a whole file through ReplacingFile in one call: it opens the temporary file, lets a
 * writer fill its device, and commits. The first failure's reason goes into an optional string.
 * The byte overloads supply a writer that demands a complete write, and the batch overload leaves
 * syncing to its BatchSync.
 */
#include "FileReplacing.h"

namespace {

bool WriteReplacing(ReplacingFile& file, const std::function<bool(QIODevice&)>& write, QString* error)
{
    const auto fail = [error, &file] {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    };
    if (!file.Open())
        return fail();
    if (!write(file.device())) {
        // The device knows why a write failed; a writer that gave up by itself says nothing.
        if (error != nullptr)
            *error = file.device().errorString();
        // Returning without Commit leaves the temporary file uncommitted; the ReplacingFile
        // destructor discards it, so the target stays as it was.
        return false;
    }
    if (!file.Commit())
        return fail();
    return true;
}

bool WriteBytes(QIODevice& file, QByteArrayView bytes)
{
    // A short write, say 3 of 10 bytes, or -1 counts as failure, so WriteReplacing returns before
    // Commit and no truncated file is renamed over the target.
    return file.write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error,
                        ReplacingFile::Durability durability)
{
    ReplacingFile file(path, durability);
    return WriteReplacing(file, write, error);
}

bool WriteFileReplacing(const QString& path, QByteArrayView bytes, QString* error, ReplacingFile::Durability durability)
{
    return WriteFileReplacing(
        path, [bytes](QIODevice& file) { return WriteBytes(file, bytes); }, error, durability);
}

bool WriteFileReplacing(const BatchSync& batch, const QString& name, QByteArrayView bytes, QString* error)
{
    ReplacingFile file(batch, name);
    return WriteReplacing(
        file, [bytes](QIODevice& file) { return WriteBytes(file, bytes); }, error);
}
