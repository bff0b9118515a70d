#pragma once
#include "print/PrinterPlatform.h"

#include <QString>
#include <memory>

class QPrinter;

// A job on the printer's CUPS queue. The queue is asked first, before anything is drawn:
// one that is missing, refuses jobs or is stopped gets no document (`error` says why). The
// pages are streamed as PDF into a spool file without a name; Close hands it to CUPS as
// one job with the printer's settings (copies, paper, sides, colour, the options of its
// properties page) and follows the job, so that a job CUPS aborts, holds or cannot print
// is a failure with CUPS's reason, never a print reported as done. A job that fails
// before Close sends nothing at all.
// Its pages are corrected by the calibration.
std::unique_ptr<PrintDocument> OpenQueueDocument(const QPrinter& printer, const QString& name,
                                                 const QueueFollow& follow, const PrinterCalibration& calibration,
                                                 QString& error);
