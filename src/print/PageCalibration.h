#pragma once
#include "gdi/DeviceContext.h"
#include "settings/PrinterCalibration.h"

#include <QPointF>
#include <QTransform>

class QPainter;

// A printer's calibration as a painter transform: a point p of the page goes to
// edge + offset + scale * (p - edge), where edge is the paper's top-left corner in the
// painter's pixels, so that a stretched page stays anchored at the paper's edge.
QTransform CalibrationTransform(const PrinterCalibration& calibration, QPointF paperEdge, double pixelsPerTenthX,
                                double pixelsPerTenthY);
// The same for a page drawn in a printer's device pixels, whose origin is the printable
// area's corner.
QTransform CalibrationTransform(const PrinterCalibration& calibration, const DeviceCaps& printer);

// Sets the transform on a painter for what is drawn while it lives, and takes it off
// again. The default calibration leaves the painter untouched, so that uncorrected pages
// are written exactly as before.
class CalibratedPainting {
public:
    CalibratedPainting(QPainter& painter, const QTransform& transform);
    ~CalibratedPainting();
    CalibratedPainting(const CalibratedPainting&) = delete;
    CalibratedPainting& operator=(const CalibratedPainting&) = delete;

private:
    QPainter& painter_;
    bool applied_ = false;
};
