#pragma once
#include "gdi/DeviceContext.h"

#include <functional>

class QPainter;
class QWidget;

// Pages the preview shows in place of a table's: pages a print job makes from something else
// (the labels of a run on label stock), counted and drawn for the printer's paper.
struct PreviewPages {
    // How many pages the job makes on the paper.
    std::function<int(const DeviceCaps& paper)> count;
    // Draws page `page` (from 1) in the printer's device pixels; the painter's transform takes
    // them to the view, with the printer's calibration.
    std::function<void(QPainter& painter, int page, const DeviceCaps& paper)> draw;
    // Told as the preview opens and whenever the printer changed: says what the operator
    // must know of this paper (that it cannot hold the labels).
    std::function<void(QWidget* parent, const DeviceCaps& paper)> checkPaper;
};
