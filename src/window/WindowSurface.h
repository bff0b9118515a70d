#pragma once
#include "MainWindowControls.h"
#include "batch/PreviewFrame.h"
#include "window/widgets/ToolbarItems.h"

class CommandDispatcher;
class IUiPrompts;
class ProgramDirectory;
class QWidget;

// What the window's controllers may use of the window that made them: its controls, the
// prompts that ask the operator, the program directory, the toolbar (its enables and the
// dispatcher its clicks go to) and the preview frame labels are drawn for. The controllers
// change the label session directly and never reach the main window itself.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    virtual const MainWindowControls& controls() const = 0;
    // Message boxes and file dialogs; Qt's own unless a test puts scripted answers in place.
    virtual IUiPrompts& prompts() = 0;
    virtual const ProgramDirectory& home() const = 0;

    // Commands by toolbar position.
    virtual CommandDispatcher& dispatcher() = 0;
    // Nine flags for 打开, 保存, 删除, 清空, 预览, 打印, 导出, 数据, 排版: 0 enables the button,
    // 1 disables it. 帮助 and 设置 are never switched.
    virtual void SetToolbarEnables(const ToolbarEnables& flags) = 0;

    // The preview frame's width and its screen's resolution, as labels are drawn for them.
    virtual PreviewFrame previewFrame() const = 0;
    // The parent of the dialogs a command opens.
    virtual QWidget* dialogParent() = 0;
};
