#include "PreviewPrinting.h"

#include "print/CurrentPrinter.h"
#include "print/PrinterPlatform.h"

#include <memory>
#include <optional>

PreviewServices PreviewPrintingServices(PrinterPlatform& platform, CurrentPrinter& current,
                                        std::function<void(CGridCtrl&)> print)
{
    PreviewServices services;
    // A printer chosen earlier in this run wins; the default printer is only asked for when
    // there is none. (Its paper is what a job without a dialog would print on.) Asking CUPS
    // takes a while: the default printer found for the paper answers for the calibration
    // too, for as long as this preview lasts.
    auto fallback = std::make_shared<std::optional<std::shared_ptr<PrinterDevice>>>();
    auto printer = [&platform, &current, fallback]() -> std::shared_ptr<PrinterDevice> {
        if (current.printer)
            return current.printer;
        if (!*fallback)
            *fallback = platform.DefaultPrinter();
        return **fallback;
    };
    services.printerCaps = [printer]() -> std::optional<DeviceCaps> {
        if (const std::shared_ptr<PrinterDevice> device = printer())
            return device->Caps();
        return std::nullopt;
    };
    services.printerCalibration = [printer]() -> PrinterCalibration {
        if (const std::shared_ptr<PrinterDevice> device = printer())
            return device->Calibration();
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
