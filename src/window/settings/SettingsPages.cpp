/*
 * Builds the pages of the 设置 window, each given the same context. The window lists them in the
 * order pushed here, so 打印机 comes first and is the page the window opens on.
 */
#include "SettingsPages.h"

#include "BarcodeSettingsPage.h"
#include "ExportSettingsPage.h"
#include "PrinterSettingsPage.h"
#include "StockSettingsPage.h"
#include "VerifySettingsPage.h"

std::vector<std::unique_ptr<SettingsPage>> MakeSettingsPages(const SettingsContext& context)
{
    std::vector<std::unique_ptr<SettingsPage>> pages;
    pages.push_back(std::make_unique<PrinterSettingsPage>(context));
    pages.push_back(std::make_unique<StockSettingsPage>(context));
    pages.push_back(std::make_unique<BarcodeSettingsPage>(context));
    pages.push_back(std::make_unique<ExportSettingsPage>(context));
    pages.push_back(std::make_unique<VerifySettingsPage>(context));
    return pages;
}
