#pragma once
#include "barcode/Code39.h"
#include "barcode/LabelRenderer.h"
#include "text/GbkText.h"

class LabelCanvas;

// How every label of a run is drawn: as the preview draws it.
struct LabelRenderSettings {
    double moduleScale = kModuleScale;
    const Code39PatternTable* patterns = &StandardPatternTable();
    int frameWidth = kPreviewFrameWidth;
    int dpiY = 96;
    // The symbol's characters, element widths, quiet zones and caption.
    LabelOptions options;
    // A run may let a second thread draw every other label ahead of it, when there is a
    // second core; the pictures are the same either way.
    bool drawAhead = true;
};

// Draws the symbol of text with its caption on the canvas as the settings say: the one
// way a label of a run and the preview are drawn.
void DrawLabel(const LabelRenderSettings& settings, const GbkText& text, LabelCanvas& canvas);
