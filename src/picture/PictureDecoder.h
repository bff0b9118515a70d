#pragma once
#include "PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Picture bytes in, bitmap out. Tables take pictures from label runs, from table files and
// from files the operator names, so every decoder here treats its input as hostile: the
// declared size is checked against the limits below before anything is allocated, and
// nothing is read past the end of the bytes.

enum class PictureFormat { None, Bmp, Jpeg, Icon, Cursor, Gif, Pcx };

// Recognised by the first bytes only: "BM", FF D8, 00 00 01 00, 00 00 02 00, "GIF87a",
// "GIF89a", and the PCX header. Fewer than 6 bytes are never a picture.
PictureFormat SniffPictureFormat(const QByteArray& bytes);

// The decoded picture as Format_RGB32, transparent parts laid on white; a null image when
// the bytes are not a picture of a recognised format, are damaged, or exceed the limits.
QImage DecodePicture(const QByteArray& bytes);

// Picture files named by the operator are read whole; larger files are refused unread.
inline constexpr qint64 kMaxPictureFileBytes = qint64(256) * 1024 * 1024;
QImage DecodePictureFile(const QString& path);
