#pragma once
#include "PaperGeometry.h"
#include "gdi/DeviceContext.h"

// The preview view's mapping: one logical unit is 0.1 mm of paper drawn at zoom/1000 of
// the display's nominal metric size, y grows downwards and logical (0, 0) is the top-left
// corner of the view. Everything the view draws or measures goes through it.
void SetPreviewMapping(DeviceContext& dc, int zoom);

// Where the paper lies in the view, in logical units at the scroll positions.
struct PaperPlacement {
    GRect paper;
    QPoint printableOrigin; // top-left of the area the printer reaches
};

// Paper 5 mm below the top; centred across a view wider than the paper and its desk,
// else 5 mm from the left edge.
PaperPlacement PlacePaper(const PaperGeometry& geometry, int clientWidthLogical, int horizontalPosition,
                          int verticalPosition);
