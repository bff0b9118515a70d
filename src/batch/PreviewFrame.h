#pragma once
#include "barcode/LabelRenderer.h"

// Where labels are drawn for the operator to see: the width of the frame the canvas is
// centred in, and the vertical dots per inch of its screen (for the caption font). The
// command line draws as a 96-dpi screen with the designed frame does.
struct PreviewFrame {
    int width = kPreviewFrameWidth;
    int dpiY = 96;
};
