/*
 * Reads and writes the serial number file as raw GBK bytes, the write going through
 * WriteFileReplacing.
 */
#include "SerialNumberFile.h"

#include "fileio/FileReplacing.h"

#include <QFile>

GbkText ReadSerialNumberFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    GbkText bytes = file.read(kSerialNumberFileReadLimit);
    // Example: the bytes "A001", a zero byte, then "xy" give "A001".
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

bool WriteSerialNumberFile(const QString& path, const GbkText& text, QString* error)
{
    return WriteFileReplacing(path, text, error);
}
