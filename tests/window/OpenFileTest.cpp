/*
 * Checks the open command, both through its file question and for a path handed in directly.
 * ScriptedPrompts supplies the file answers and records the questions and messages. Text lists
 * load into the session's data table as rows of text and copies. TXM sheets go to the layout
 * table, and TMD files to the data table. Each case also checks the page shown, the
 * generate-labels button and the toolbar enables.
 */
#include "batch/DataTable.h"
#include "table/file/TableFile.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"
#include "window/CommandController.h"
#include "window/ToolbarEnableSets.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/PictureButton.h"
#include "window/widgets/Toolbar.h"

#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QFile>
#include <QTabWidget>

namespace {

using TableRows = std::vector<std::pair<GbkText, GbkText>>;

// The window with its own controllers (the real batch panel), answering through a script.
class OpenFileTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The window must be open before the scripted prompts can be installed on it, so every
        // question and message goes to the script.
        Open();
        window->SetPrompts(prompts);
    }

    const MainWindowControls& controls() const { return window->controls(); }
    CommandController& commands() { return window->commands(); }

    TableRows DataRows() const
    {
        TableRows rows;
        // Row 0 is skipped. The rows loaded or inserted here start at row 1.
        for (int row = 1; row < session.dataTable().GetRowCount(); ++row)
            rows.emplace_back(DataRowText(session.dataTable(), row), DataRowCopiesText(session.dataTable(), row));
        return rows;
    }
    void KeepRow()
    {
        // A known row is planted so that a refused load can be seen to leave the table untouched.
        InsertRow(session.dataTable());
        SetCellValue(session.dataTable(), 1, DataColumn::Text, CellValueKind::Text, CellValue(GbkText("KEEP")));
        SetCellValue(session.dataTable(), 1, DataColumn::Copies, CellValueKind::Text, CellValue(GbkText("1")));
    }
    ToolbarEnables Enables() const
    {
        ToolbarEnables flags{};
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = controls().toolbar->IsEnabled(kSwitchableToolbarPositions[i]) ? 0 : 1;
        return flags;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& message : prompts.messages)
            texts.append(message.text);
        return texts;
    }

    // Declared in the fixture, so each test starts with an empty script.
    ScriptedPrompts prompts;
};

TEST_F(OpenFileTest, OpenOnTheDataPageTakesAListAsASerialRunWould)
{
    // The list has a BOM, a header line, a quoted text, a line with no count, a blank line, and a
    // semicolon as the separator.
    ASSERT_TRUE(home.write("batch.csv", "\xEF\xBB\xBF条码,数量\r\n\"P-1\",2\r\nP-2\r\n\r\nP-3;0\r\n"));
    // The copies field's 5 fills in for P-2, whose line gives no count.
    controls().copiesField->SetText(QStringLiteral("5"));
    prompts.fileAnswers = {home.file("batch.csv")};
    ASSERT_EQ(controls().pages->currentIndex(), kDataPage);
    EXPECT_FALSE(controls().generateLabelsButton->isEnabled());

    commands().Open();

    ASSERT_EQ(prompts.fileQuestions.size(), 1u);
    EXPECT_EQ(prompts.fileQuestions[0].request.filter, "条码数据(*.TMD)|*.TMD|文本列表(*.txt *.csv)|*.txt;*.csv");
    // The quotes are stripped, the blank line adds no row, and a count of 0 is kept.
    EXPECT_EQ(DataRows(), (TableRows{{"P-1", "2"}, {"P-2", "5"}, {"P-3", "0"}}));
    // The number column counts the rows from 1.
    EXPECT_EQ(session.dataTable().GetCellText(3, DataColumn::Number), "3");
    EXPECT_TRUE(controls().generateLabelsButton->isEnabled());
    EXPECT_EQ(Enables(), ToolbarEnableSets::kSerialGeneration);
    EXPECT_TRUE(prompts.messages.empty()) << Messages().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(home.file("code.txt"))) << "a list takes no serials";
}

TEST_F(OpenFileTest, AListWithABadLineLoadsNothingAndNamesTheLine)
{
    ASSERT_TRUE(home.write("bad.txt", "A\nB\nC\nD\nE\nF\nG,seven\nH,x\n"));
    KeepRow();
    prompts.fileAnswers = {home.file("bad.txt")};

    commands().Open();

    EXPECT_EQ(Messages(), QStringList{"抱歉~ 列表第7行的数量不是0到9999的整数,未载入任何条码!"});
    // The whole list is refused, so the planted KEEP row stays and no partial rows are added.
    EXPECT_EQ(DataRows(), (TableRows{{"KEEP", "1"}}));
    EXPECT_FALSE(controls().generateLabelsButton->isEnabled());
    // The toolbar returns to its start set.
    EXPECT_EQ(Enables(), ToolbarEnableSets::kStart);
}

// What the desktop hands over: each kind on its own page, or the window as it was with
// 打开's message.
TEST_F(OpenFileTest, AFileFromTheDesktopOpensOnItsPage)
{
    // A TXM sheet with three rows and text in row 2 and column 0, and a TMD data table with one
    // row. The data table is also copied to a name without an extension.
    auto sheetFile = CreateDesignedTable(LayoutTableDesign());
    sheetFile->WriteProperty(GridProperty::RowCount, 3);
    SetCellValue(*sheetFile, 2, 0, CellValueKind::Text, CellValue(GbkText("FROM-TXM")));
    ASSERT_TRUE(SaveTableFile(*sheetFile, home.file("sheet.TXM")));
    auto dataFile = CreateDesignedTable(DataTableDesign());
    InsertRow(*dataFile);
    SetCellValue(*dataFile, 1, 1, CellValueKind::Text, CellValue(GbkText("FROM-TMD")));
    ASSERT_TRUE(SaveTableFile(*dataFile, home.file("data.tmd")));
    ASSERT_TRUE(QFile::copy(home.file("data.tmd"), home.file("no-extension")));
    ASSERT_TRUE(home.write("codes.txt", "L1\nL2\n"));

    commands().OpenFile(home.file("sheet.TXM"));
    EXPECT_EQ(controls().pages->currentIndex(), kLayoutPage);
    EXPECT_EQ(session.layoutTable().GetCellText(2, 0), GbkText("FROM-TXM"));
    EXPECT_EQ(Enables(), ToolbarEnableSets::kLayoutCommand);

    commands().OpenFile(home.file("data.tmd"));
    EXPECT_EQ(controls().pages->currentIndex(), kDataPage);
    EXPECT_EQ(DataRows(), (TableRows{{"FROM-TMD", ""}}));

    commands().OpenFile(home.file("codes.txt"));
    // Lines without a count take 编辑框_数量's starting value, 4.
    EXPECT_EQ(DataRows(), (TableRows{{"L1", "4"}, {"L2", "4"}})) << "编辑框_数量 starts at 4";

    commands().OpenFile(home.file("no-extension"));
    // The file with no extension is recognised by its content and loaded as a data table, not as a
    // list.
    EXPECT_EQ(DataRows(), (TableRows{{"FROM-TMD", ""}})) << "its TBRA makes it a table file";
    EXPECT_TRUE(prompts.messages.empty()) << Messages().join('\n').toStdString();

    commands().OpenFile(home.file("missing.TXM"));
    commands().OpenFile(home.file("missing.csv"));
    // Each missing file gives its own message, whatever its extension.
    EXPECT_EQ(Messages(), (QStringList{"抱歉~ 文件打开失败!", "抱歉~ 文件打开失败!"}));
    // The failed opens leave the page and both tables as they were.
    EXPECT_EQ(controls().pages->currentIndex(), kDataPage);
    EXPECT_EQ(session.layoutTable().GetCellText(2, 0), GbkText("FROM-TXM"));
    EXPECT_EQ(DataRows(), (TableRows{{"FROM-TMD", ""}}));
}

} // namespace
