/*
 * Logical DPI times pixel ratio, rounded: 96 at 1.25 gives 120.
 */
#include "ScreenDpi.h"

#include <QWidget>
#include <cmath>

int ScreenDpiY(const QWidget& widget) { return int(std::lround(widget.logicalDpiY() * widget.devicePixelRatioF())); }
