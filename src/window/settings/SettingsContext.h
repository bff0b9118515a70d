#pragma once
#include "settings/SettingsFile.h"
#include "stock/StockLibrary.h"

#include <QString>

struct CurrentPrinter;
class IUiPrompts;
class PrinterPlatform;

// What the pages of the 设置 window work with. A page takes what it needs from here; a new
// page that needs more adds it here, and the command that opens the window fills it in.
struct SettingsContext {
    IUiPrompts& prompts;
    PrinterPlatform& printers;
    CurrentPrinter& currentPrinter;
    QString settingsFile = DefaultSettingsFile();
    // Where the page 标签纸 reads label products from.
    StockFolders stockFolders = DefaultStockFolders();
};
