/*
 * Writes the serial-number file through QSaveFile, so the target changes only when commit
 * succeeds.
 */
#include "SerialNumberFileWriter.h"

#include <QSaveFile>

bool WriteSerialNumberFile(const QString& path, const GbkText& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
