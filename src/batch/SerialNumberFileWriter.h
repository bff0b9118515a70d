#pragma once
#include "text/GbkText.h"

#include <QString>

// Replaces "code.txt" with the bytes of text, without a line break. The bytes go to a
// temporary file beside it that is renamed into place, so a failed write leaves the old
// serial number as it was. False when the file could not be written.
bool WriteSerialNumberFile(const QString& path, const GbkText& text);
