/*
 * Lists the sixteen toolbar items by position; entries with a null caption are separators. Only
 * 打开, 帮助 and 设置 start enabled.
 */
#include "ToolbarItems.h"

const std::array<ToolbarItem, kToolbarItemCount> kToolbarItems = {{
    {nullptr, nullptr, false},
    {"打开", ":/icons/open", true},
    {"保存", ":/icons/save", false},
    {"删除", ":/icons/delete", false},
    {"清空", ":/icons/clear", false},
    {nullptr, nullptr, false},
    {"预览", ":/icons/preview", false},
    {"打印", ":/icons/print", false},
    {"导出", ":/icons/export", false},
    {nullptr, nullptr, false},
    {"数据", ":/icons/data", false},
    {"排版", ":/icons/layout", false},
    {nullptr, nullptr, false},
    {"帮助", ":/icons/help", true},
    {nullptr, nullptr, false},
    {"设置", ":/icons/settings", true},
}};

// Keeps the nine-flag ToolbarEnables layout in step with the size of the switchable list.
static_assert(kSwitchableToolbarPositions.size() == 9);
