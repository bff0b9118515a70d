#pragma once
#include "print/cups/CupsJob.h"

#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

// What the print dialog leaves on a printer that a CUPS job must carry.
struct PrinterChoices {
    QPageLayout layout;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;
    // The options of the printer's properties page and job tab, as Qt's print dialog
    // keeps them: [name, value, name, value, ...].
    QStringList propertiesPage;
};

// The choices as they stand on the printer (for a CUPS queue, its print engine keeps
// the properties page).
PrinterChoices PrinterChoicesOf(const QPrinter& printer);

// The choices as the options of a CUPS job: copies, collation, paper, duplex, colour,
// then the properties page's options, which have the last word on the ones they share.
// The orientation is left out on purpose: the PDF's pages are drawn in their own
// orientation, and CUPS turns a lying page onto the sheet by itself; asking for
// landscape as well would turn it a second time on printers that apply it to documents
// with an orientation of their own.
CupsJobOptions CupsJobOptionsFor(const PrinterChoices& choices);
inline CupsJobOptions CupsJobOptionsFor(const QPrinter& printer)
{
    return CupsJobOptionsFor(PrinterChoicesOf(printer));
}
