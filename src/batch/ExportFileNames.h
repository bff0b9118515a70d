#pragma once
#include "settings/ExportChoice.h"
#include "text/GbkText.h"

#include <QList>
#include <QString>
#include <QStringList>

// The file names of an export, without the folder.
//
// By number, label i is "<i>.jpg" for bitmaps (the export as it always was, bitmap bytes
// under that name) and "<i>.png", "<i>.svg", "<i>.pdf" otherwise.
//
// By text, label i is named after its text made safe (SafeLabelFileName) with the format's
// own extension (".bmp" for bitmaps: the name is new, so it may as well be true). A name
// already taken by an earlier label gets "-2", "-3", ... (the copies of a label, and texts
// that become alike), compared without regard to case, since the export folder is often
// copied to a stick or share whose file system does not tell "A" from "a".
QStringList ExportFileNames(const QList<GbkText>& texts, const ExportChoice& choice);
QStringList ExportFileNames(qsizetype count, const ExportChoice& choice); // by number

// A label text as the stem of a file name in the export folder and nowhere else: every
// character but letters, digits, "-", "_" and "." becomes "_" (so "/" and "\" never name
// another folder), so do the dots a name starts with (no ".", "..", or hidden file), an empty text
// becomes "_", and the name is cut to 200 bytes of UTF-8 at a character's end (file
// systems take 255, and the copy number and extension still fit).
QString SafeLabelFileName(const GbkText& text);

inline constexpr int kMaxLabelFileStemBytes = 200;
