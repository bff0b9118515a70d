#pragma once
#include "gdi/DeviceContext.h"
#include "settings/PrinterCalibration.h"

#include <functional>
#include <optional>

class CGridCtrl;
class QWidget;

// What the preview asks of the printing side, as plain functions so that tests answer them.
struct PreviewServices {
    // The current printer's capabilities, else the system default printer's; nothing when
    // there is no printer at all (the preview then shows A4).
    std::function<std::optional<DeviceCaps>()> printerCaps;
    // That printer's calibration, which the preview shows its pages with; unset: none.
    std::function<PrinterCalibration()> printerCalibration;
    // 打印设置: the print dialog. True when the operator confirmed a printer, which is now
    // the current printer.
    std::function<bool(QWidget* parent)> choosePrinter;
    // 打印: the print job on the table, run once the preview has closed.
    std::function<void(CGridCtrl& table)> print;
    // Told once, as the preview opens, when the paper or the margins leave some labels
    // out; the preview shows the pages all the same.
    std::function<void(QWidget* parent)> labelsLeftOut;
};
