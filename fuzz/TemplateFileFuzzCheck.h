#pragma once
#include <QByteArrayView>

// What must hold for any bytes handed to the label-template reader: a refused file yields
// no product and one message; every product it accepts has a sheet within the reader's
// bounds, each of whose label places lies on finite, non-negative coordinates and ends
// where the sheet's labels end; the library assembles, sorts and searches whatever it
// accepted. False names a broken promise; a crash, a hang or a read past the end is caught
// by the sanitizers around it.
bool CheckTemplateFileBytes(QByteArrayView bytes);
