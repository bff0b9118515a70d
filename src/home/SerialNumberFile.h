#pragma once
#include "text/GbkText.h"

#include <QString>

// "code.txt" holds the next serial number as the GBK bytes of a text, without a line
// break. The window reads it at start-up, a serial run (in the window or `vennory sheet`)
// rewrites it; both go through these two functions.

// The text is the file's bytes up to the first zero byte (or all of them); a missing or
// unreadable file gives the empty text.
GbkText ReadSerialNumberFile(const QString& path);

// A serial number is a few bytes; anything beyond this is not one, and reading it whole
// would only cost memory.
inline constexpr qint64 kSerialNumberFileReadLimit = 64 * 1024;

// Replaces the file with the bytes of text. The bytes go to a temporary file beside it
// that is renamed into place, so a failed write leaves the old serial number as it was.
// False when the file could not be written.
bool WriteSerialNumberFile(const QString& path, const GbkText& text, QString* error = nullptr);
