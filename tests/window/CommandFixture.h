#pragma once
#include "table/model/TableOperations.h"
#include "window/BatchActions.h"
#include "window/CommandController.h"
#include "window/ToolbarEnableSets.h"
#include "window/widgets/Toolbar.h"

#include "FakePrinter.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QAction>
#include <QTabWidget>
#include <string>

// "010..." for the nine flags, so that a failure shows the whole toolbar.
inline std::string Describe(const ToolbarEnables& flags)
{
    std::string text;
    for (int flag : flags)
        text += char('0' + flag);
    return text;
}

// Stands in for the batch panel: clearing leaves the heading row, and a label run leaves a
// sheet of sheetRows rows on the layout page with the toolbar of a finished run.
class FakeBatchActions : public BatchActions {
public:
    FakeBatchActions(LabelSession& session, MainWindow& window) : session_(session), window_(window) {}

    void InitDataTable() override
    {
        ++initCalls;
        session_.dataTable().WriteProperty(GridProperty::RowCount, 1);
    }
    void GenerateLabels() override
    {
        ++labelRuns;
        session_.layoutTable().WriteProperty(GridProperty::RowCount, sheetRows);
        window_.controls().pages->setCurrentIndex(kLayoutPage);
        window_.SetToolbarEnables(ToolbarEnableSets::kLabelGeneration);
    }
    bool FillListRows(const CodeList& list) override { return list.ok(); }

    int initCalls = 0;
    int labelRuns = 0;
    int sheetRows = 5;

private:
    LabelSession& session_;
    MainWindow& window_;
};

// A main window with its commands bound to scripted prompts, a recording file manager and
// the stand-in batch panel.
class CommandFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        Open();
        window->SetPrompts(prompts);
        batch = std::make_unique<FakeBatchActions>(session, *window);
        // Takes the toolbar and the data table's events over from the window's own
        // controller, so that the stand-in batch panel answers.
        commands = std::make_unique<CommandController>(session, *window, *batch);
        commands->SetShellOpener(shell);
        // No real print dialog in tests: an unscripted one is cancelled.
        commands->SetPrinters(printers, currentPrinter);
    }

    // A click on a toolbar button; a disabled button does not react.
    void Click(int position) { window->controls().toolbar->action(position)->trigger(); }

    ToolbarEnables Enables() const
    {
        ToolbarEnables flags{};
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = window->controls().toolbar->IsEnabled(kSwitchableToolbarPositions[i]) ? 0 : 1;
        return flags;
    }
    void EnableAllButtons() { window->SetToolbarEnables({0, 0, 0, 0, 0, 0, 0, 0, 0}); }

    void ShowPage(int page) { window->controls().pages->setCurrentIndex(page); }
    int CurrentPage() const { return window->controls().pages->currentIndex(); }

    CGridCtrl& data() { return session.dataTable(); }
    CGridCtrl& sheet() { return session.layoutTable(); }

    // The data table with its heading row and one row per text.
    void FillDataRows(std::initializer_list<const char*> texts)
    {
        data().WriteProperty(GridProperty::RowCount, 1);
        for (const char* text : texts) {
            InsertRow(data());
            SetCellValue(data(), data().GetRowCount() - 1, 1, CellValueKind::Text, CellValue(GbkText(text)));
        }
    }

    ScriptedPrompts prompts;
    RecordingShellOpener shell;
    FakePrinterPlatform printers;
    CurrentPrinter currentPrinter;
    std::unique_ptr<FakeBatchActions> batch;
    std::unique_ptr<CommandController> commands;
};
