#include "FileReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error,
                        ReplacingFile::Durability durability)
{
    ReplacingFile file(path, durability);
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
        return false;
    }
    if (!file.Commit())
        return fail();
    return true;
}

bool WriteFileReplacing(const QString& path, QByteArrayView bytes, QString* error, ReplacingFile::Durability durability)
{
    return WriteFileReplacing(
        path, [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); }, error,
        durability);
}

FileReplaceOutcome WriteFileReplacingByName(const QString& path,
                                            const std::function<bool(const QString& temporaryPath)>& write,
                                            QString* error)
{
    QString temporary;
    {
        const QFileInfo info(path);
        QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
        file.setAutoRemove(false);
        if (!file.open()) {
            if (error != nullptr)
                *error = file.errorString();
            return FileReplaceOutcome::TemporaryNotCreated;
        }
        temporary = file.fileName();
    }
    if (!write(temporary)) {
        QFile::remove(temporary);
        return FileReplaceOutcome::WriteFailed;
    }
    // Readable by others like any file the user writes; QTemporaryFile made it private.
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // std::rename replaces an existing target in one step; QFile::rename refuses to.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return FileReplaceOutcome::RenameFailed;
    }
    return FileReplaceOutcome::Replaced;
}
