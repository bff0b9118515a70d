#pragma once
#include "CommandDispatcher.h"
#include "MainWindowControls.h"
#include "home/ProgramDirectory.h"
#include "ToolbarItems.h"

#include <QWidget>
#include <memory>

struct ApplicationState;
class BatchActions;
class BatchController;
class CommandController;
class IUiPrompts;

// The program's one window, "Vennoryv5.0": its controls in their designed places and
// states, the toolbar wired to the command dispatcher, and the live preview that follows
// the serial field. Constructing it runs the window's created event: the pattern table is
// filled and "code.txt" is read into the serial field, which draws the first preview.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 834;
    static constexpr int kHeight = 615;

    MainWindow(ApplicationState& state, ProgramDirectory home, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowControls& controls() const { return controls_; }
    ApplicationState& state() { return state_; }
    const ProgramDirectory& home() const { return home_; }

    // Commands by toolbar position; the command controller binds them.
    CommandDispatcher& dispatcher() { return dispatcher_; }

    // Nine flags for 打开, 保存, 删除, 清空, 预览, 打印, 导出, 数据, 排版: 0 enables the button,
    // 1 disables it. 帮助 is never switched.
    void SetToolbarEnables(const ToolbarEnables& flags);

    // Redraws the preview for the serial field's current text.
    void RefreshPreview();

    // The batch panel's work (data table, label run) as the toolbar commands need it.
    BatchActions& batch();

    // Message boxes and file dialogs; Qt's own unless a test puts scripted answers in place.
    IUiPrompts& prompts() { return *prompts_; }
    void SetPrompts(IUiPrompts& prompts) { prompts_ = &prompts; }

    // The toolbar's commands, bound to the dispatcher.
    CommandController& commands() { return *commands_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnCreated();

    ApplicationState& state_;
    ProgramDirectory home_;
    MainWindowControls controls_;
    CommandDispatcher dispatcher_;
    std::unique_ptr<IUiPrompts> ownPrompts_;
    IUiPrompts* prompts_ = nullptr;
    std::unique_ptr<BatchController> batch_;
    std::unique_ptr<CommandController> commands_;
};
