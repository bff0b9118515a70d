#pragma once
#include "CurrentPrinter.h"
#include "PrintOutcome.h"

#include <QString>
#include <functional>
#include <memory>

class CGridCtrl;
class PageCheck;
class PrinterDevice;
class PrinterPlatform;

// The table's print command: the whole table, pages 1 to the page count, on the printer
// the operator chooses in the print dialog (when the table's IsShowDiglog is set) or on
// the current printer. documentName is what the print queue shows: the nearest non-empty
// window text above the table, which the caller knows.
//
// Before anything is sent, a table whose labels the paper or the margins would leave out
// is refused (LabelsLeftOut). Pages are then drawn and handed to the printer one at a
// time; nothing reaches paper or a PDF's name before the last page was drawn and the
// document closed, so a job that fails on the way sends nothing at all. The caller shows
// the outcome's message and repaints the table.
//
// checkFor, when given, makes the page check for the printer chosen (its resolution is only
// known then); null from it: no check.
using PageCheckFor = std::function<std::unique_ptr<PageCheck>(const PrinterDevice& printer)>;
PrintResult PrintTable(CGridCtrl& table, const QString& documentName, PrinterPlatform& platform,
                       CurrentPrinter& current = CurrentPrinter::ForThisProcess(), const PageCheckFor& checkFor = {});

// The printer a print command prints on: the one the operator confirms in the print dialog
// when askForPrinter, else the current printer (the system's default while there is none).
// cancelled when the dialog was cancelled; null when there is nothing to print on.
std::shared_ptr<PrinterDevice> ChoosePrinter(bool askForPrinter, PrinterPlatform& platform, CurrentPrinter& current,
                                             bool& cancelled);

// The same job on a given printer, without any dialog: the command line's way. With a
// check, every page goes past it with its cell pictures as its labels.
PrintResult PrintTableOn(CGridCtrl& table, const QString& documentName, PrinterDevice& printer,
                         PageCheck* check = nullptr);
