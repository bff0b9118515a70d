#pragma once
#include "CurrentPrinter.h"
#include "PrintOutcome.h"

#include <QString>

class CGridCtrl;
class PrinterDevice;
class PrinterPlatform;

// The table's print command: the whole table, pages 1 to the page count, on the printer
// the operator chooses in the print dialog (when the table's IsShowDiglog is set) or on
// the current printer. documentName is what the print queue shows: the nearest non-empty
// window text above the table, which the caller knows.
//
// Nothing reaches the printer before every page was drawn; a job that fails on the way
// sends nothing at all. The caller shows the outcome's message and repaints the table.
PrintOutcome PrintTable(CGridCtrl& table, const QString& documentName, PrinterPlatform& platform,
                        CurrentPrinter& current = CurrentPrinter::ForThisProcess());

// The same job on a given printer, without any dialog: the command line's way.
PrintOutcome PrintTableOn(CGridCtrl& table, const QString& documentName, PrinterDevice& printer);
