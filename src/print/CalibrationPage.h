#pragma once
#include "PrintOutcome.h"

#include <QString>

class DeviceContext;
class PrinterDevice;
struct PrinterCalibration;

// Where the calibration page puts its crosshairs: this far in from each corner of the
// paper, and one at its centre.
inline constexpr int kCalibrationCrossInsetMm = 20;

// The calibration page in a printer's device pixels (the context's caps): crosshairs 20 mm
// in from each corner and one at the centre, millimetre rulers along the top and left
// edges counted from the paper's edge, and what to measure and where to enter it. The
// printer's calibration is not drawn here: the printer applies it to this page as to any
// other, so that a second page shows whether the correction holds.
void DrawCalibrationPage(DeviceContext& dc, const QString& printerName, const PrinterCalibration& calibration);

// One calibration page on the printer, on its paper, with its calibration applied; the
// outcome as a print job's.
PrintResult PrintCalibrationPage(PrinterDevice& printer);
