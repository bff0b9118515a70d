#include "SettingsPages.h"

#include "PrinterSettingsPage.h"

std::vector<std::unique_ptr<SettingsPage>> MakeSettingsPages(const SettingsContext& context)
{
    std::vector<std::unique_ptr<SettingsPage>> pages;
    pages.push_back(std::make_unique<PrinterSettingsPage>(context));
    return pages;
}
