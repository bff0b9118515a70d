#pragma once
#include "CommandDispatcher.h"
#include "MainWindowControls.h"
#include "WindowSurface.h"
#include "home/ProgramDirectory.h"

#include <QWidget>
#include <memory>

class BatchActions;
class BatchController;
class CommandController;
class IUiPrompts;
class LabelSession;

// The program's one window, "Vennoryv5.0": its controls in their designed places and
// states, the toolbar wired to the command dispatcher, and the two controllers that bind
// the controls to the label session. Constructing it runs the window's created event: the
// data table is set up and "code.txt" is read into the serial field, which draws the first
// preview.
class MainWindow : public QWidget, public WindowSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 834;
    static constexpr int kHeight = 615;

    // The session outlives the window.
    MainWindow(LabelSession& session, ProgramDirectory home, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowControls& controls() const override { return controls_; }
    IUiPrompts& prompts() override { return *prompts_; }
    const ProgramDirectory& home() const override { return home_; }
    CommandDispatcher& dispatcher() override { return dispatcher_; }
    void SetToolbarEnables(const ToolbarEnables& flags) override;
    PreviewFrame previewFrame() const override;
    QWidget* dialogParent() override { return this; }

    // Scripted answers in tests instead of Qt's message boxes and file dialogs.
    void SetPrompts(IUiPrompts& prompts) { prompts_ = &prompts; }

    // The batch panel's work (data table, label run) as the toolbar commands need it.
    BatchActions& batch();
    // The toolbar's commands, bound to the dispatcher.
    CommandController& commands() { return *commands_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnCreated();

    LabelSession& session_;
    ProgramDirectory home_;
    MainWindowControls controls_;
    CommandDispatcher dispatcher_;
    std::unique_ptr<IUiPrompts> ownPrompts_;
    IUiPrompts* prompts_ = nullptr;
    std::unique_ptr<BatchController> batch_;
    std::unique_ptr<CommandController> commands_;
};
