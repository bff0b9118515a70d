#include "CurrentPrinter.h"

#include "PrinterPlatform.h"

CurrentPrinter& CurrentPrinter::ForThisProcess()
{
    // Never destroyed: a printer released after QApplication is gone would crash at exit.
    static CurrentPrinter* const current = new CurrentPrinter;
    return *current;
}
