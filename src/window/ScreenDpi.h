#pragma once

class QWidget;

// Vertical dots per inch of the screen a widget is on, as the caption font needs it: with
// Qt's high-DPI scaling the logical 96 is multiplied by the device pixel ratio.
int ScreenDpiY(const QWidget& widget);
