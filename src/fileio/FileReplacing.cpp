#include "FileReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    QSaveFile file(path);
    const auto fail = [error](const QString& reason) {
        if (error != nullptr)
            *error = reason;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!write(file)) {
        // Cancelling overwrites the reason with its own, and the reason is what the user needs.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool WriteFileReplacing(const QString& path, QByteArrayView bytes, QString* error)
{
    return WriteFileReplacing(
        path, [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); }, error);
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
