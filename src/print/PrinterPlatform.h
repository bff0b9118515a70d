#pragma once
#include "gdi/DeviceContext.h"

#include <QString>
#include <memory>

class RecordingDeviceContext;
struct CurrentPrinter;

// One document being handed to a printer. Pages are kept until Close, which hands them
// all over at once; a document destroyed before Close sends nothing. That is how a job
// is aborted: the platform's own abort does nothing once pages reached the printer.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    // The next page, drawn in the printer's device pixels. False: the printer refuses it.
    virtual bool SendPage(const RecordingDeviceContext& page) = 0;
    // Every page sent so far reaches the printer. False: it refused them.
    virtual bool Close() = 0;
};

// A printer chosen for printing, with its settings (paper, orientation, copies): what a
// print job draws for and sends to.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual DeviceCaps Caps() const = 0;
    // Opens a document under the name the print queue shows; null when the printer
    // refuses to start one.
    virtual std::unique_ptr<PrintDocument> OpenDocument(const QString& name) = 0;
};

// The printers of the system, as a print job sees them.
class PrinterPlatform {
public:
    virtual ~PrinterPlatform() = default;

    struct DialogAnswer {
        bool confirmed = false;
        // The printer chosen; may be null even when confirmed (nothing to print on).
        std::shared_ptr<PrinterDevice> printer;
    };
    // The print dialog: the operator chooses the printer, its settings and the number of
    // copies, never a page range or a selection. It opens preset to the current
    // printer when that was chosen through a dialog, else on the system's default.
    virtual DialogAnswer RunPrintDialog(const CurrentPrinter& current) = 0;
    // The system's default printer without asking anybody; null when there is none.
    virtual std::shared_ptr<PrinterDevice> DefaultPrinter() = 0;
};
