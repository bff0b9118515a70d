#pragma once
#include "SettingsContext.h"
#include "SettingsPage.h"

#include <memory>
#include <vector>

// Every page of the 设置 window, in the order of its list: one line per page.
std::vector<std::unique_ptr<SettingsPage>> MakeSettingsPages(const SettingsContext& context);
