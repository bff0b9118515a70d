#pragma once
#include <QByteArray>
#include <QImage>

// Small pictures in every format the decoder reads, made in the test so that no sample
// file has to be trusted.

// A 5 x 3 picture with a different colour in every pixel.
QImage SamplePicture();

QByteArray AsJpeg(const QImage& image);
QByteArray AsIcon(const QImage& image);   // type 1, through Qt's icon writer
QByteArray AsCursor(const QImage& image); // the same bytes with type 2
QByteArray TinyGif();                     // 2 x 1: red, blue

// PCX files written the way paint programs write them: run-length coded, each plane
// line padded to an even byte count.
QByteArray AsPcx24(const QImage& image);
QByteArray AsPcx8(const QImage& image);    // palette of the image's distinct colours (<= 256)
QByteArray AsPcxMono(const QImage& image); // pixels darker than mid-grey are black

// Bytes as the coder wrote them, for forging headers: little-endian writes at an offset.
void Put16(QByteArray& bytes, qsizetype at, quint16 value);
void Put32(QByteArray& bytes, qsizetype at, quint32 value);
