/*
 * Fills a GDI-style DeviceCaps from a QPrinter, measuring page and paper in device pixels, each
 * rounded outward to whole pixels.
 */
#include "PrinterCaps.h"

#include <QPrinter>

DeviceCaps PrinterDeviceCaps(const QPrinter& printer)
{
    DeviceCaps caps;
    caps.logPixelsX = printer.logicalDpiX();
    caps.logPixelsY = printer.logicalDpiY();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toAlignedRect();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toAlignedRect();
    caps.horzRes = page.width();
    caps.vertRes = page.height();
    caps.physicalWidth = paper.width();
    caps.physicalHeight = paper.height();
    // The offset is the printable area's corner measured from the paper's: a page starting at 100
    // px on paper starting at 0 gives 100.
    caps.physicalOffsetX = page.left() - paper.left();
    caps.physicalOffsetY = page.top() - paper.top();
    caps.numColors = printer.colorMode() == QPrinter::GrayScale ? 2 : -1;
    return caps;
}
