#pragma once
#include "text/GbkText.h"

#include <QString>

// "code.txt" holds the next serial number as the GBK bytes of a text, without a line break.
// The text is the file's bytes up to the first zero byte (or all of them); a missing or
// unreadable file gives the empty text.
GbkText ReadSerialNumberFile(const QString& path);

// A serial number is a few bytes; anything beyond this is not one, and reading it whole
// would only cost memory.
inline constexpr qint64 kSerialNumberFileReadLimit = 64 * 1024;
