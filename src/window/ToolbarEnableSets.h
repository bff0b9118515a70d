#pragma once
#include "window/widgets/ToolbarItems.h"

// The toolbar states that commands and handlers apply, each as the nine flags of
// SetToolbarEnables (0 enabled, 1 disabled) in the order 打开, 保存, 删除, 清空, 预览, 打印,
// 导出, 数据, 排版. Named once here so that every caller applies the same set.
namespace ToolbarEnableSets {
//                                          打开 保存 删除 清空 预览 打印 导出 数据 排版
inline constexpr ToolbarEnables kStart{0, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr ToolbarEnables kDataCommand{1, 0, 1, 0, 1, 1, 1, 1, 0};
inline constexpr ToolbarEnables kLayoutCommand{0, 0, 1, 0, 0, 0, 0, 0, 1};
inline constexpr ToolbarEnables kSerialGeneration{1, 0, 1, 0, 1, 1, 1, 1, 1};
inline constexpr ToolbarEnables kLabelGeneration{0, 0, 1, 1, 0, 0, 0, 0, 1};
inline constexpr ToolbarEnables kDataRowReleased{1, 0, 0, 0, 1, 1, 1, 1, 0};
inline constexpr ToolbarEnables kDeleteCommand{1, 0, 1, 0, 1, 1, 1, 1, 0};
inline constexpr ToolbarEnables kClearDataPage{0, 0, 1, 1, 1, 1, 1, 1, 0};
inline constexpr ToolbarEnables kClearLayoutPage{0, 0, 1, 1, 1, 1, 1, 0, 1};
inline constexpr ToolbarEnables kPreviewOrPrint{0, 0, 1, 1, 0, 0, 0, 0, 1};
} // namespace ToolbarEnableSets
