#include "PreviewPrinting.h"

#include "print/CurrentPrinter.h"
#include "print/PrinterPlatform.h"

PreviewServices PreviewPrintingServices(PrinterPlatform& platform, CurrentPrinter& current,
                                        std::function<void(CGridCtrl&)> print)
{
    PreviewServices services;
    services.printerCaps = [&platform, &current]() -> std::optional<DeviceCaps> {
        // A printer chosen earlier in this run wins; the default printer is only asked
        // when there is none. (Its paper is what a job without a dialog would print on.)
        if (current.printer)
            return current.printer->Caps();
        if (const std::shared_ptr<PrinterDevice> fallback = platform.DefaultPrinter())
            return fallback->Caps();
        return std::nullopt;
    };
    services.printerCalibration = [&platform, &current]() -> PrinterCalibration {
        if (current.printer)
            return current.printer->Calibration();
        if (const std::shared_ptr<PrinterDevice> fallback = platform.DefaultPrinter())
            return fallback->Calibration();
        return {};
    };
    services.choosePrinter = [&platform, &current](QWidget*) {
        PrinterPlatform::DialogAnswer answer = platform.RunPrintDialog(current);
        if (!answer.confirmed)
            return false;
        current.chosenThroughDialog = true;
        current.printer = std::move(answer.printer);
        return true;
    };
    services.print = std::move(print);
    return services;
}
