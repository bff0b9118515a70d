#pragma once
#include "gdi/DeviceContext.h"
#include "settings/PrinterCalibration.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class RecordingDeviceContext;
struct CurrentPrinter;

// One document being handed to a printer, one page at a time: the job draws a page, hands
// it over and draws the next, so that no document is ever held whole in memory. Nothing
// reaches paper or the target's name before Close: a PDF is written into a temporary file
// that Close puts in place, a queue gets its job at Close. A document destroyed before
// Close sends nothing. That is how a job is aborted: the platform's own abort does
// nothing once pages reached the printer.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    // The next page, drawn in the printer's device pixels; the document takes what it
    // needs before it answers, the page is reused for the next one. False: the printer
    // refuses it, or it could not be written.
    virtual bool SendPage(const RecordingDeviceContext& page) = 0;
    // Every page sent so far reaches the printer. False: it refused them.
    virtual bool Close() = 0;
    // Why the last SendPage or Close failed, in words; empty when nobody said.
    virtual QString errorString() const { return QString(); }
    // After a Close that worked: what the printer calls the job ("labels-42"); empty for
    // a file.
    virtual QString receipt() const { return QString(); }
};

// How far a job on a print queue is followed before the print counts as done.
struct QueueFollow {
    // False: until the print system has taken the job (it prints it, or has printed it).
    // True: until every page is printed.
    bool untilPrinted = false;
    // Hears the pages the print system counts as printed, when it counts them (only while
    // untilPrinted).
    std::function<void(int pages)> pagesPrinted;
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
    // Why the last OpenDocument answered null, in words; empty when nobody said.
    virtual QString errorString() const { return QString(); }

    // The name its calibration is kept under: the queue's, or "PDF" for a PDF file; empty
    // for a printer that is never calibrated.
    virtual QString CalibrationName() const { return QString(); }
    // The correction every page of its documents gets: the one set for this printer (the
    // command line's for one run), else what the operator stored for it, read anew each
    // time so that a change in the settings reaches the next job.
    PrinterCalibration Calibration() const { return calibration_ ? *calibration_ : StoredCalibration(); }
    void SetCalibration(const PrinterCalibration& calibration) { calibration_ = calibration; }

protected:
    virtual PrinterCalibration StoredCalibration() const { return {}; }

private:
    std::optional<PrinterCalibration> calibration_;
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

    // The installed print queues by name; empty when there are none.
    virtual QStringList QueueNames() = 0;
    // The named queue on the paper the operator would print on with it: the current
    // printer's paper and orientation when the current printer is that queue, else the
    // queue's own default paper. Null when no such queue is installed.
    virtual std::shared_ptr<PrinterDevice> NamedQueue(const QString& queue, const CurrentPrinter& current) = 0;
    // A PDF file on the paper the operator would print on: the current printer's when it
    // writes PDF files, else A4 upright.
    virtual std::shared_ptr<PrinterDevice> PdfFile(const QString& file, const CurrentPrinter& current) = 0;
};
