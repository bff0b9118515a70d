/*
 * Draws a label's symbol and caption by passing each render setting to RenderBarcode.
 */
#include "LabelDrawing.h"

#include "barcode/LabelCanvas.h"

void DrawLabel(const LabelRenderSettings& settings, const GbkText& text, LabelCanvas& canvas)
{
    RenderBarcode(settings.moduleScale, text, canvas, settings.frameWidth, *settings.patterns, settings.dpiY,
                  settings.options);
}
