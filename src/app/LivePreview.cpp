/*
 * Draws the preview symbol from the shared state and converts a widget's logical DPI into the
 * device figure the caption font needs.
 */
#include "LivePreview.h"

#include "ApplicationState.h"
#include "text/GbkText.h"

#include <QWidget>
#include <cmath>

void RenderPreview(ApplicationState& state, const QString& serialText, int frameWidth, int dpiY)
{
    RenderBarcode(state.moduleScale, QStringToGbk(serialText), state.canvas, frameWidth, state.patterns,
                  dpiY);
}

int ScreenDpiY(const QWidget& widget)
{
    // For example, 96 × 1.25 gives 120; fractions are rounded to the nearest integer.
    return int(std::lround(widget.logicalDpiY() * widget.devicePixelRatioF()));
}
