#pragma once
#include <QString>

struct ApplicationState;
class QWidget;

// Draws the symbol of the serial field's text on the preview canvas, centred in a frame of
// frameWidth pixels, with the caption font sized for dpiY.
void RenderPreview(ApplicationState& state, const QString& serialText, int frameWidth, int dpiY);

// Vertical dots per inch of the screen a widget is on, as the caption font needs it: with
// Qt's high-DPI scaling the logical 96 is multiplied by the device pixel ratio.
int ScreenDpiY(const QWidget& widget);
