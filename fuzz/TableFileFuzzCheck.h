#pragma once
#include <QByteArrayView>

// What must hold for any bytes handed to the table file loader: a refused file leaves the
// table untouched, an accepted one saves again and that file loads, and whatever the
// reader accepts it writes back and reads again unchanged. False names a broken promise;
// a crash, a read past the end or a leak is caught by the sanitizers around it.
bool CheckTableFileBytes(QByteArrayView bytes);
