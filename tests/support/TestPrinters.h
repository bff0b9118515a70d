#pragma once
#include "gdi/DeviceContext.h"

// Printers the tests print and preview on, written out once.

// US Letter (8.5 x 11 in) at 600 dpi with a sixth of an inch it cannot print at the top
// and left: 8 x 10.6 in printable, so that the page and the paper differ.
inline DeviceCaps SixHundredDpiLetter()
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 600;
    caps.physicalWidth = 5100;
    caps.physicalHeight = 6600;
    caps.physicalOffsetX = caps.physicalOffsetY = 100;
    caps.horzRes = 4800;
    caps.vertRes = 6360;
    return caps;
}

// An A4 page at 300 dpi with the printable area of a laser printer.
inline DeviceCaps A4At300Dpi()
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 300;
    caps.physicalWidth = 2480;
    caps.physicalHeight = 3508;
    caps.physicalOffsetX = caps.physicalOffsetY = 50;
    caps.horzRes = 2380;
    caps.vertRes = 3408;
    return caps;
}
