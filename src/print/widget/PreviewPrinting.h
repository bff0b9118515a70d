#pragma once
#include "PreviewServices.h"

struct CurrentPrinter;
class PrinterPlatform;

// The preview's printing services on the system's printers: the paper of the current
// printer (else the default one), 打印设置 through the print dialog, which makes its choice
// the current printer, and 打印 through the given print command.
PreviewServices PreviewPrintingServices(PrinterPlatform& platform, CurrentPrinter& current,
                                        std::function<void(CGridCtrl&)> print);
