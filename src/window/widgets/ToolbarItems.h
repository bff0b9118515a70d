#pragma once
#include <array>

// The items of the toolbar "工具条", left to right. A position is the index of an item,
// separators included; the command dispatcher is keyed by it.
enum ToolbarPosition : int {
    kToolbarOpen = 1,
    kToolbarSave = 2,
    kToolbarDelete = 3,
    kToolbarClear = 4,
    kToolbarPreview = 6,
    kToolbarPrint = 7,
    kToolbarExport = 8,
    kToolbarData = 10,
    kToolbarLayout = 11,
    kToolbarHelp = 13,
    kToolbarSettings = 15,
};

struct ToolbarItem {
    const char* caption; // UTF-8; nullptr for a separator
    const char* icon;    // resource path without the size suffix
    bool enabledAtStart;

    bool isSeparator() const { return caption == nullptr; }
};

inline constexpr int kToolbarItemCount = 16;
extern const std::array<ToolbarItem, kToolbarItemCount> kToolbarItems;

// The nine buttons that SetToolbarEnables switches, in the order of its flags: 打开, 保存,
// 删除, 清空, 预览, 打印, 导出, 数据, 排版. 帮助 and 设置 are never switched.
inline constexpr std::array<int, 9> kSwitchableToolbarPositions = {
    kToolbarOpen,  kToolbarSave,   kToolbarDelete, kToolbarClear,  kToolbarPreview,
    kToolbarPrint, kToolbarExport, kToolbarData,   kToolbarLayout,
};

// One flag per switchable button, in the order above: 0 enables it, 1 disables it.
using ToolbarEnables = std::array<int, 9>;
