#pragma once
#include "gdi/DeviceContext.h"

class QPrinter;

// GetDeviceCaps of a printer: its resolution, the printable area (the painter's origin is
// its top-left corner), the whole paper and where the printable area lies on it. A
// printer set to grey scale counts as a two-colour device.
DeviceCaps PrinterDeviceCaps(const QPrinter& printer);
