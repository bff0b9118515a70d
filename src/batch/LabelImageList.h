#pragma once
#include <QImage>
#include <QList>

// Label pictures, one per printed copy, in data-row and copy order. Each is held at one bit
// a pixel (CompactPicture) and the copies of a data row share one; its bitmap file, written
// on demand with EncodeBmp24, is byte for byte the canvas's capture.
// Emptied and refilled only by a label run; the sheet layout and the export read it.
using LabelImageList = QList<QImage>;
