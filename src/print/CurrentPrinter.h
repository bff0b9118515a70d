#pragma once
#include <memory>

class PrinterDevice;

// The printer that jobs without a dialog print on, and that the next print dialog opens
// preset to. One per process, shared by every table and the preview; it starts empty and
// lives until the program ends.
struct CurrentPrinter {
    std::shared_ptr<PrinterDevice> printer;
    // Set by the first confirmed print dialog: from then on dialogs open on this choice.
    bool chosenThroughDialog = false;

    static CurrentPrinter& ForThisProcess();
};
