/*
 * Tests the command controller behind the main window's toolbar. CommandFixture supplies the
 * window, session, controller, a fake batch panel that counts InitDataTable calls and label runs
 * and sets the sheet's row count, and scripted prompts and shell. Tests fire commands through
 * Click or by calling the controller, then compare toolbar flags as strings through Describe along
 * with page, tables and recorded messages. A run scope held on the session blocks every command
 * until it ends, and releasing the controller unbinds its commands. The last test uses the
 * window's own controller and real batch panel.
 */
#include "table/file/TableFile.h"
#include "window/widgets/PictureButton.h"

#include "CommandFixture.h"
#include "picture/Bmp24.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

using CommandControllerTest = CommandFixture;
namespace Sets = ToolbarEnableSets;

// The caption every information message here is expected to carry.
const QString kCaption = "信息：";

// The toolbar after each command that switches it, from a toolbar with every button enabled.
TEST_F(CommandControllerTest, EachCommandLeavesItsToolbarState)
{
    // page is the page shown before the click, position the toolbar button, expected the toolbar
    // flags afterwards.
    struct Case {
        const char* name;
        int page;
        int position;
        ToolbarEnables expected;
    };
    const Case cases[] = {
        {"删除", kDataPage, kToolbarDelete, Sets::kDeleteCommand},
        {"清空 on the data page", kDataPage, kToolbarClear, Sets::kClearDataPage},
        {"清空 on the layout page", kLayoutPage, kToolbarClear, Sets::kClearLayoutPage},
        {"预览", kDataPage, kToolbarPreview, Sets::kPreviewOrPrint},
        {"打印", kLayoutPage, kToolbarPrint, Sets::kPreviewOrPrint},
        {"数据", kLayoutPage, kToolbarData, Sets::kDataCommand},
        {"排版 with a sheet", kDataPage, kToolbarLayout, Sets::kLayoutCommand},
        // Cancelled dialogs; the export writes no picture. These leave the toolbar alone.
        {"打开", kDataPage, kToolbarOpen, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"保存", kLayoutPage, kToolbarSave, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"导出", kLayoutPage, kToolbarExport, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // Two data rows and a sheet of 3 rows, so 排版 shows its page without asking to render labels.
    FillDataRows({"1", "2"});
    sheet().WriteProperty(GridProperty::RowCount, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.page);
        // Every case starts from all buttons enabled, so each expectation shows only what its own
        // command switched.
        EnableAllButtons();
        if (c.position == kToolbarPreview) // the preview is modal: close it once it shows
            QTimer::singleShot(0, [] {
                if (QWidget* preview = QApplication::activeModalWidget())
                    preview->close();
            });
        Click(c.position);
        // Comparing Describe strings prints the flags readably when a case fails.
        EXPECT_EQ(Describe(Enables()), Describe(c.expected));
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CommandControllerTest, ReleasingTheMouseOverADataRowEnablesDelete)
{
    FillDataRows({"1", "2"});
    const ToolbarEnables before = Enables();
    data().OperatorReleasedMouse();
    EXPECT_EQ(Enables(), before) << "no current row: nothing changes";

    // A cursor cell in row 2 gives the release a current row.
    ASSERT_TRUE(data().SetCursorCell(2, 1));
    data().OperatorReleasedMouse();
    EXPECT_EQ(Describe(Enables()), Describe(Sets::kDataRowReleased));
}

TEST_F(CommandControllerTest, DeleteRemovesTheCursorRowAndDisablesItself)
{
    FillDataRows({"A", "B", "C"});
    ASSERT_TRUE(data().SetCursorCell(2, 1));
    data().OperatorReleasedMouse();
    ASSERT_TRUE(window->controls().toolbar->IsEnabled(kToolbarDelete));
    ShowPage(kLayoutPage); // 删除 acts on the data table whichever page shows

    // Rows A, B and C plus the header are 4 rows; deleting row 2 removes B and leaves C in its
    // place.
    Click(kToolbarDelete);
    ASSERT_EQ(data().GetRowCount(), 3);
    EXPECT_EQ(data().GetCellText(2, 1), GbkText("C"));
    EXPECT_EQ(GetCursorRow(data()), 2) << "the cursor stays on the row that followed";
    EXPECT_FALSE(window->controls().toolbar->IsEnabled(kToolbarDelete));
    Click(kToolbarDelete);
    EXPECT_EQ(data().GetRowCount(), 3) << "a disabled 删除 cannot be clicked";

    data().OperatorReleasedMouse();
    // Releasing the mouse enables 删除 again; row 2 is now the last row, so deleting it leaves 2
    // rows with the cursor on row 1.
    Click(kToolbarDelete);
    ASSERT_EQ(data().GetRowCount(), 2);
    EXPECT_EQ(GetCursorRow(data()), 1) << "the last row went: the cursor moves to the new last row";

    // Without a cursor row nothing goes, and the toolbar follows all the same.
    ASSERT_TRUE(data().SetCursorCell(-1, -1));
    EnableAllButtons();
    // Called on the controller directly, since the toolbar button is not what is tested here.
    commands->Delete();
    EXPECT_EQ(data().GetRowCount(), 2);
    EXPECT_EQ(Describe(Enables()), Describe(Sets::kDeleteCommand));
}

TEST_F(CommandControllerTest, ClearActsOnTheTableOfTheCurrentPage)
{
    FillDataRows({"1", "2"});
    ShowPage(kDataPage);
    // On the data page 清空 is handed to the batch panel's InitDataTable, counted by the fake.
    commands->Clear();
    EXPECT_EQ(batch->initCalls, 1);

    // The sheet keeps its rows and columns, all empty; the picture list stays.
    const QImage picture = RenderLabelImage(GbkText("7"));
    // Three images in the list and pictures in two cells of a 2 × 2 sheet, so that a clear has
    // something to remove.
    session.labelImages() = {picture, picture, picture};
    sheet().WriteProperty(GridProperty::ColCount, 2);
    sheet().WriteProperty(GridProperty::RowCount, 2);
    for (int column = 0; column < 2; ++column)
        ASSERT_TRUE(SetColumnKind(sheet(), column, 6));
    ASSERT_TRUE(SetCellValue(sheet(), 0, 0, CellValueKind::Picture, PictureBytes{EncodeBmp24(picture)}));
    ASSERT_TRUE(SetCellValue(sheet(), 1, 1, CellValueKind::Picture, PictureBytes{EncodeBmp24(picture)}));
    ASSERT_TRUE(sheet().HasCellPicture(1, 1));

    ShowPage(kLayoutPage);
    commands->Clear();
    // On the layout page 清空 does not touch the batch panel: the count stays 1.
    EXPECT_EQ(batch->initCalls, 1);
    ASSERT_EQ(sheet().GetRowCount(), 2);
    ASSERT_EQ(sheet().GetColumnCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            EXPECT_FALSE(sheet().HasCellPicture(row, column)) << row << "," << column;
            EXPECT_TRUE(sheet().GetCellText(row, column).isEmpty());
        }
    EXPECT_EQ(session.labelImages().size(), 3);
    EXPECT_EQ(data().GetRowCount(), 1) << "the data table is not touched";
}

TEST_F(CommandControllerTest, LayoutWithoutDataRefusesAndStays)
{
    // No data rows: 排版 refuses, stays on the data page and starts no run.
    FillDataRows({});
    const ToolbarEnables before = Enables();
    commands->ShowLayoutPage();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, kCaption);
    EXPECT_EQ(prompts.messages[0].text, "抱歉~ 还未生成数据!");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(CurrentPage(), kDataPage);
    EXPECT_EQ(batch->labelRuns, 0);
    EXPECT_EQ(Enables(), before);
}

TEST_F(CommandControllerTest, LayoutWithDataButNoSheetAsksBeforeRenderingLabels)
{
    FillDataRows({"1"});
    const ToolbarEnables before = Enables();
    // The scripted answer No to the render question leaves page, toolbar and run count as they
    // were.
    prompts.messageAnswers = {MessageAnswer::No};
    commands->ShowLayoutPage();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, kCaption);
    EXPECT_EQ(prompts.messages[0].text, "注意~ 还未生成条码 是否生成?");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(batch->labelRuns, 0) << "No changes nothing";
    EXPECT_EQ(CurrentPage(), kDataPage);
    EXPECT_FALSE(window->controls().layoutEditors->isVisibleTo(window.get()));
    EXPECT_EQ(Enables(), before);

    // Yes runs the labels once, then shows the layout page and its editors.
    prompts.messageAnswers = {MessageAnswer::Yes};
    commands->ShowLayoutPage();
    EXPECT_EQ(batch->labelRuns, 1);
    EXPECT_EQ(CurrentPage(), kLayoutPage);
    EXPECT_TRUE(window->controls().layoutEditors->isVisibleTo(window.get()));
    EXPECT_EQ(Describe(Enables()), Describe(Sets::kLayoutCommand)) << "清空 enabled after the run's own set";

    // With a sheet of several rows the page simply shows.
    commands->ShowDataPage();
    // The sheet now has several rows, so no third question and no second run; the 2 messages are
    // the No and the Yes above.
    commands->ShowLayoutPage();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(batch->labelRuns, 1);
    EXPECT_EQ(CurrentPage(), kLayoutPage);
}

// Three labels in four columns make a sheet of one row, which looks like no sheet at all.
TEST_F(CommandControllerTest, LayoutAsksAgainForASheetOfOneRow)
{
    FillDataRows({"1"});
    // The fake makes sheets of one row, so the second 排版 asks and renders again: 2 questions, 2
    // runs.
    batch->sheetRows = 1;
    prompts.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    commands->ShowLayoutPage();
    commands->ShowDataPage();
    commands->ShowLayoutPage();
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(batch->labelRuns, 2);
    EXPECT_EQ(CurrentPage(), kLayoutPage);
}

TEST_F(CommandControllerTest, DataShowsTheBatchPanelAgain)
{
    const MainWindowControls& controls = window->controls();
    ShowPage(kLayoutPage);
    controls.layoutEditors->show();
    // Button states opposite to what 数据 sets, so the checks below show that it switched them.
    controls.generateSerialButton->setEnabled(false);
    controls.generateLabelsButton->setEnabled(true);

    commands->ShowDataPage();
    EXPECT_EQ(CurrentPage(), kDataPage);
    EXPECT_TRUE(controls.generateSerialButton->isEnabled());
    EXPECT_FALSE(controls.generateLabelsButton->isEnabled());
    EXPECT_FALSE(controls.layoutEditors->isVisibleTo(window.get()));
    EXPECT_EQ(Describe(Enables()), Describe(Sets::kDataCommand));
}

TEST_F(CommandControllerTest, CommandsWaitForTheLabelRunToEnd)
{
    FillDataRows({"1", "2"});
    ASSERT_TRUE(data().SetCursorCell(1, 1));
    EnableAllButtons();
    // The scope marks a label run in progress while it exists; reset ends it.
    std::optional<LabelSession::LabelRunScope> labelRun(std::in_place, session);
    for (int position : kSwitchableToolbarPositions)
        Click(position);
    data().OperatorReleasedMouse();
    // Every flag stays 0 and the table keeps its 3 rows: no command acted and none switched the
    // toolbar.
    EXPECT_EQ(Describe(Enables()), "000000000");
    EXPECT_EQ(data().GetRowCount(), 3);
    EXPECT_EQ(CurrentPage(), kDataPage);
    EXPECT_TRUE(prompts.fileQuestions.empty());
    EXPECT_TRUE(shell.opened.isEmpty());

    labelRun.reset();
    // With the run over, 删除 acts again.
    Click(kToolbarDelete);
    EXPECT_EQ(data().GetRowCount(), 2);
}

TEST_F(CommandControllerTest, ReleasingTheControllerUnbindsItsCommands)
{
    // Destroying the controller removes its commands from the dispatcher, so the release below
    // reaches nothing.
    commands.reset();
    EXPECT_FALSE(window->dispatcher().HasCommand(kToolbarOpen));
    EXPECT_FALSE(window->dispatcher().HasCommand(kToolbarHelp));
    data().OperatorReleasedMouse(); // must not reach the controller that is gone
}

// The window's own controller with the real batch panel: 排版 renders the labels of the
// data rows and ends on the layout page.
TEST(WindowCommands, LayoutRendersTheLabelsOfTheDataRows)
{
    TempHome home;
    LabelSession session;
    MainWindow window(session, ProgramDirectory(home.path()));
    ScriptedPrompts prompts;
    window.SetPrompts(prompts);
    CGridCtrl& data = session.dataTable();
    // Two rows of 3 copies each, so the run renders 6 labels.
    for (const char* text : {"A1", "A2"}) {
        ASSERT_TRUE(InsertRow(data));
        const int row = data.GetRowCount() - 1;
        SetCellValue(data, row, 1, CellValueKind::Text, CellValue(GbkText(text)));
        SetCellValue(data, row, 2, CellValueKind::Text, CellValue(GbkText("3")));
    }
    ASSERT_TRUE(data.SetCursorCell(1, 1));
    data.OperatorReleasedMouse();
    EXPECT_TRUE(window.controls().toolbar->IsEnabled(kToolbarLayout)) << "a released row enables 排版";

    prompts.messageAnswers = {MessageAnswer::Yes};
    // Triggered through the toolbar action, the same path a click takes.
    window.controls().toolbar->action(kToolbarLayout)->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "注意~ 还未生成条码 是否生成?");
    EXPECT_EQ(session.labelImages().size(), 6);
    EXPECT_EQ(window.controls().pages->currentIndex(), kLayoutPage);
    EXPECT_TRUE(window.controls().layoutEditors->isVisibleTo(&window));
    EXPECT_TRUE(window.controls().toolbar->IsEnabled(kToolbarClear));
    EXPECT_FALSE(window.controls().toolbar->IsEnabled(kToolbarLayout));
}

} // namespace
