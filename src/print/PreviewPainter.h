#pragma once
#include "PaperGeometry.h"
#include "PreviewPageRender.h"
#include "PreviewPages.h"
#include "settings/PrinterCalibration.h"

#include <QSize>

class QPainter;

// What one paint of the preview view needs to know.
struct PreviewPaint {
    int zoom = 1000;
    PaperGeometry geometry;
    int horizontalPosition = 0;
    int verticalPosition = 0;
    bool erase = true; // fill the desk first
    int page = 1;
    DeviceCaps screen;                // the resolution of the screen the view is on
    DeviceCaps paper = A4PaperCaps(); // the printer the pages are meant for
    PrinterCalibration calibration;   // that printer's: the page is shown as it will print
    // The table's pages on that paper, which the view counts once per layout; without them
    // the paint counts them itself.
    const PageBreaks* paperBreaks = nullptr;
};

// Paints the view's client area: the grey desk, the paper with its shadow, and the page of
// the paper's page breaks, which the renderer draws. No widget needed, so that the paint
// can be measured and looked at on its own.
void PaintPreview(QPainter& painter, QSize client, const PreviewPaint& frame, CGridCtrl* table,
                  const PreviewPageRenderer& renderer);

// The same desk and paper with pages that are not a table's, each drawn where the printer
// puts it: the printer's device pixels scaled to the paper shown, then the calibration.
void PaintPreviewPages(QPainter& painter, QSize client, const PreviewPaint& frame, const PreviewPages& pages);
