/*
 * Turns a printer's stored calibration into a QTransform and applies it to a painter for one
 * scope, saving and restoring the painter's state around it.
 */
#include "PageCalibration.h"

#include <QPainter>

QTransform CalibrationTransform(const PrinterCalibration& calibration, QPointF paperEdge, double pixelsPerTenthX,
                                double pixelsPerTenthY)
{
    if (calibration.IsDefault())
        return QTransform();
    const double scaleX = calibration.scaleX / double(PrinterCalibration::kScaleUnit);
    const double scaleY = calibration.scaleY / double(PrinterCalibration::kScaleUnit);
    // dx is chosen so that the paper edge lands at edge + offset: with scale 1.01, edge -50 and
    // offset 0, dx = 0.5 and -50 maps to -50.
    const double dx = paperEdge.x() + calibration.offsetX * pixelsPerTenthX - scaleX * paperEdge.x();
    const double dy = paperEdge.y() + calibration.offsetY * pixelsPerTenthY - scaleY * paperEdge.y();
    return QTransform(scaleX, 0, 0, scaleY, dx, dy);
}

QTransform CalibrationTransform(const PrinterCalibration& calibration, const DeviceCaps& printer)
{
    // The paper's corner sits at minus the physical offset, and 254 tenths of a millimetre make an
    // inch.
    return CalibrationTransform(calibration, QPointF(-printer.physicalOffsetX, -printer.physicalOffsetY),
                                printer.logPixelsX / 254.0, printer.logPixelsY / 254.0);
}

CalibratedPainting::CalibratedPainting(QPainter& painter, const QTransform& transform) : painter_(painter)
{
    if (transform.isIdentity())
        return;
    painter_.save();
    painter_.setTransform(transform, true);
    applied_ = true;
}

CalibratedPainting::~CalibratedPainting()
{
    if (applied_)
        painter_.restore();
}
