/*
 * Tests WithTableExtension and the 打开 and 保存 commands of CommandFixture's table file commands. The
 * current page, data or layout, decides which table is read or written and which extension and
 * filter the file dialog gets. ScriptedPrompts supplies file answers and message answers in order
 * and records every question and message. Tests then check the files left in the home folder,
 * tables read back with LoadTableFile, and the messages shown.
 */
#include "batch/TableFileNames.h"
#include "table/file/TableFile.h"
#include "table/model/DesignedTables.h"

#include "CommandFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

using TableFileCommandsTest = CommandFixture;

// Written table files start with these four bytes, which tells a real save from the placeholder
// text the tests put there.
bool IsTableFile(const QByteArray& bytes) { return bytes.startsWith("TBRA"); }

// The extension is added unless the name already ends with it, compared without case. A different
// extension, one followed by ".bak", or a bare "TMD" without a dot all get it appended.
TEST(WithTableExtension, AddsTheExtensionOnlyWhenItIsMissing)
{
    EXPECT_EQ(WithTableExtension("/d/run1", ".TMD"), "/d/run1.TMD");
    EXPECT_EQ(WithTableExtension("/d/a.TMD", ".TMD"), "/d/a.TMD");
    EXPECT_EQ(WithTableExtension("/d/a.tmd", ".TMD"), "/d/a.tmd");
    EXPECT_EQ(WithTableExtension("/d/a.TXM", ".TMD"), "/d/a.TXM.TMD");
    EXPECT_EQ(WithTableExtension("/d/a.TMD.bak", ".TMD"), "/d/a.TMD.bak.TMD");
    EXPECT_EQ(WithTableExtension("/d/TMD", ".TMD"), "/d/TMD.TMD");
}

TEST_F(TableFileCommandsTest, SaveWritesTheTableOfTheCurrentPageUnderItsExtension)
{
    FillDataRows({"A1", "A2"});
    const QString chosen = home.file("run1");

    // The first answer cancels the open. The second names the data save, and the third the layout
    // save.
    prompts.fileAnswers = {std::nullopt, chosen, chosen};
    ShowPage(kDataPage);
    Click(kToolbarOpen); // a cancelled open in between must not disturb anything
    EnableAllButtons();
    Click(kToolbarSave);
    ShowPage(kLayoutPage);
    Click(kToolbarSave);

    ASSERT_EQ(prompts.fileQuestions.size(), 3u);
    // Index 1 because question 0 was the cancelled open.
    const auto& dataQuestion = prompts.fileQuestions[1];
    EXPECT_TRUE(dataQuestion.save);
    EXPECT_EQ(dataQuestion.request.filter, "条码数据(*.TMD)|*.TMD");
    EXPECT_EQ(dataQuestion.request.initialFolder, home.path());
    const auto& sheetQuestion = prompts.fileQuestions[2];
    EXPECT_EQ(sheetQuestion.request.filter, "条码排版(*.TXM)|*.TXM");
    EXPECT_EQ(sheetQuestion.request.initialFolder, home.path());
    // The layout save proposes the name chosen in the data save.
    EXPECT_EQ(sheetQuestion.request.proposedName, chosen) << "the last chosen name is proposed";

    // The chosen name had no extension, so each save added its own page's one.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files, QDir::Name), (QStringList{"run1.TMD", "run1.TXM"}));
    // Each file holds its own table.
    auto dataBack = CreateDesignedTable(DataTableDesign());
    ASSERT_TRUE(LoadTableFile(*dataBack, home.file("run1.TMD")));
    // Three rows: row 0, then A1 and A2 in rows 1 and 2.
    EXPECT_EQ(dataBack->GetRowCount(), 3);
    EXPECT_EQ(dataBack->GetCellText(2, 1), GbkText("A2"));
    auto sheetBack = CreateDesignedTable(DataTableDesign());
    ASSERT_TRUE(LoadTableFile(*sheetBack, home.file("run1.TXM")));
    EXPECT_EQ(sheetBack->GetRowCount(), sheet().GetRowCount());
    EXPECT_EQ(sheetBack->GetFixedRowCount(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(TableFileCommandsTest, SaveAsksBeforeReplacingAFile)
{
    // existing is created before the save with placeholder text. answer replies to the replace
    // question, and asked says whether that question must appear.
    struct Case {
        const char* name;
        const char* existing; // file present before the save, or nullptr
        const char* chosen;
        MessageAnswer answer;
        const char* written; // file that holds the table afterwards, or nullptr
        bool asked;
    };
    const Case cases[] = {
        {"an existing a.TMD chosen again", "a.TMD", "a.TMD", MessageAnswer::Yes, "a.TMD", true},
        {"in other letters", "a.tmd", "a.tmd", MessageAnswer::Yes, "a.tmd", true},
        {"the name without its extension", "a.TMD", "a", MessageAnswer::Yes, "a.TMD", true},
        {"replacing refused", "a.TMD", "a.TMD", MessageAnswer::No, nullptr, true},
        {"a new name", nullptr, "b.TMD", MessageAnswer::No, "b.TMD", false},
        {"another table's extension", nullptr, "c.TXM", MessageAnswer::No, "c.TXM.TMD", false},
    };
    FillDataRows({"X"});
    ShowPage(kDataPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied each case, so the file list shows only what this case left.
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        const QByteArray old = "not replaced";
        if (c.existing) {
            ASSERT_TRUE(home.write(c.existing, old));
        }
        prompts.messages.clear();
        prompts.messageAnswers = {c.answer};
        // Each case scripts exactly one file answer and one message answer; a case that is not
        // asked leaves its message answer unused.
        prompts.fileAnswers = {home.file(c.chosen)};

        commands->Save();

        ASSERT_EQ(prompts.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompts.messages[0].caption, "信息：");
            EXPECT_EQ(prompts.messages[0].text, "注意~ 文件已存在 是否替换?");
            EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Question);
            EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::YesNo);
        }
        const QStringList files = QDir(home.path()).entryList(QDir::Files);
        if (c.written) {
            EXPECT_EQ(files, QStringList{c.written});
            EXPECT_TRUE(IsTableFile(home.read(c.written)));
        } else {
            // On a refusal only the old file remains, with its placeholder bytes.
            EXPECT_EQ(files, QStringList{c.existing});
            EXPECT_EQ(home.read(c.existing), old);
        }
    }
}

TEST_F(TableFileCommandsTest, OpenLoadsIntoTheTableOfTheCurrentPage)
{
    // A data file and a sheet file, each with a text of its own.
    auto dataFile = CreateDesignedTable(DataTableDesign());
    InsertRow(*dataFile);
    SetCellValue(*dataFile, 1, 1, CellValueKind::Text, CellValue(GbkText("FROM-TMD")));
    ASSERT_TRUE(SaveTableFile(*dataFile, home.file("d.TMD")));
    auto sheetFile = CreateDesignedTable(LayoutTableDesign());
    // The sheet gets 4 rows, so the text in row 3 proves the file was read.
    sheetFile->WriteProperty(GridProperty::RowCount, 4);
    SetCellValue(*sheetFile, 3, 0, CellValueKind::Text, CellValue(GbkText("FROM-TXM")));
    // The chosen name is used as it is, without adding an extension.
    ASSERT_TRUE(SaveTableFile(*sheetFile, home.file("sheet")));
    const QImage picture = RenderLabelImage(GbkText("1"));
    // Set before opening so the check below can show that opening renders nothing.
    session.labelImages() = {picture};

    prompts.fileAnswers = {home.file("d.TMD"), home.file("sheet")};
    ShowPage(kDataPage);
    Click(kToolbarOpen);
    ASSERT_EQ(data().GetRowCount(), 2);
    EXPECT_EQ(data().GetCellText(1, 1), GbkText("FROM-TMD"));
    EXPECT_EQ(sheet().GetRowCount(), 1) << "the sheet is not touched";

    // 打开 stays enabled on the layout page after a label run.
    window->SetToolbarEnables(ToolbarEnableSets::kLabelGeneration);
    ShowPage(kLayoutPage);
    Click(kToolbarOpen);
    ASSERT_EQ(sheet().GetRowCount(), 4);
    EXPECT_EQ(sheet().GetCellText(3, 0), GbkText("FROM-TXM"));
    EXPECT_EQ(data().GetCellText(1, 1), GbkText("FROM-TMD"));

    ASSERT_EQ(prompts.fileQuestions.size(), 2u);
    EXPECT_FALSE(prompts.fileQuestions[0].save);
    EXPECT_EQ(prompts.fileQuestions[0].request.filter, "条码数据(*.TMD)|*.TMD|文本列表(*.txt *.csv)|*.txt;*.csv");
    EXPECT_EQ(prompts.fileQuestions[0].request.initialFolder, home.path());
    EXPECT_EQ(prompts.fileQuestions[1].request.filter, "条码排版(*.TXM)|*.TXM");
    // The sheet question proposes the last file chosen, the data file d.TMD.
    EXPECT_EQ(prompts.fileQuestions[1].request.proposedName, home.file("d.TMD"));
    EXPECT_EQ(Describe(Enables()), Describe(ToolbarEnableSets::kLabelGeneration)) << "opening leaves the toolbar";
    EXPECT_EQ(session.labelImages(), LabelImageList{picture}) << "opening renders nothing";
    EXPECT_TRUE(prompts.messages.empty());
}

// The table must not silently keep its old content as if the file had been read.
TEST_F(TableFileCommandsTest, AFileThatCannotBeReadOrWrittenIsReported)
{
    FillDataRows({"KEEP"});
    // Only the header bytes, so the file looks like a table file but cannot be loaded.
    ASSERT_TRUE(home.write("broken.TMD", "TBRA but nothing more"));
    // Three failures in order: a truncated file, a file that does not exist, and a save into a
    // folder that does not exist.
    prompts.fileAnswers = {home.file("broken.TMD"), home.file("missing.TMD"), home.file("no/such/folder/x")};
    commands->Open();
    commands->Open();
    commands->Save();

    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[0].text, "抱歉~ 文件打开失败!");
    EXPECT_EQ(prompts.messages[1].text, "抱歉~ 文件打开失败!");
    EXPECT_EQ(prompts.messages[2].text, "抱歉~ 文件保存失败!");
    for (const auto& message : prompts.messages) {
        EXPECT_EQ(message.caption, "信息：");
        EXPECT_EQ(message.icon, MessageIcon::Exclamation);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    // Both failed opens leave the data table as it was, with KEEP still in row 1.
    ASSERT_EQ(data().GetRowCount(), 2);
    EXPECT_EQ(data().GetCellText(1, 1), GbkText("KEEP"));
}

TEST_F(TableFileCommandsTest, CancelledDialogsDoNothing)
{
    FillDataRows({"KEEP"});
    // No file answers are scripted, so both dialogs come back without a file. Each is asked once,
    // and nothing is shown, written or changed.
    commands->Open();
    commands->Save();
    EXPECT_EQ(prompts.fileQuestions.size(), 2u);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(data().GetRowCount(), 2);
}

} // namespace
