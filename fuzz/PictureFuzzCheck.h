#pragma once
#include <QByteArrayView>

// What must hold for any bytes handed to the picture decoders, the PCX decoder first: a
// picture comes out opaque, in the one pixel format cells use and within the size limits,
// or not at all; the format sniffer and the PCX decoder agree on what is a PCX file; and a
// decoded picture, saved as a table file saves it (a 24-bit bitmap), reads back pixel for
// pixel. False names a broken promise; a crash, a read past the end, a leak or an
// oversized allocation is caught by the sanitizers and the fuzzer's limits around it.
bool CheckPictureBytes(QByteArrayView bytes);
