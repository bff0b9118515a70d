/*
 * Reads and writes files by name under the throw-away folder, creating any missing parent folders
 * before a write.
 */
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TempHome::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // Succeeds only if the file opens and every byte is written; read returns an empty array for a
    // file it cannot open.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray TempHome::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
