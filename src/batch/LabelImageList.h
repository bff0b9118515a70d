#pragma once
#include <QByteArray>
#include <QList>

// Label pictures (24-bit bitmap files), one per printed copy, in data-row and copy order;
// the copies of a data row share one picture's bytes.
// Emptied and refilled only by a label run; the sheet layout and the export read it.
using LabelImageList = QList<QByteArray>;
