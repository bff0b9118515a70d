/*
 * Tests the batch panel of the main window: generating serial rows into the data table, keeping
 * the next serial in code.txt in the program folder, refusing empty fields, previewing rows and
 * running labels onto the layout sheet. WindowFixture supplies the temporary home, the window and
 * the session; OpenWith writes code.txt before opening, so the window reads its starting serial
 * from it, and then routes messages to ScriptedPrompts. Toolbar state is read back as flags and
 * compared with the named sets in ToolbarEnableSets. Some tests write the shared verify choice and
 * store the defaults again at their end.
 */
#include "batch/DataTable.h"
#include "settings/VerifyChoice.h"
#include "table/model/TableOperations.h"
#include "window/BatchActions.h"
#include "window/ToolbarEnableSets.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/PictureButton.h"
#include "window/widgets/Toolbar.h"

#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

class BatchPanelTest : public WindowFixture {
protected:
    void OpenWith(const QByteArray& serialFile)
    {
        // Written before Open because the window reads the serial from code.txt when it is
        // created.
        home.write(QStringLiteral("code.txt"), serialFile);
        Open();
        // Set after Open, so any message raised while opening goes elsewhere; messages from the
        // actions below are recorded here.
        window->SetPrompts(prompts);
    }

    const MainWindowControls& controls() const { return window->controls(); }

    // Prefix and suffix default to empty, so row texts are then the bare serials.
    void Fill(const char* count, const char* copies, const char* prefix = "", const char* suffix = "")
    {
        controls().rowCountField->SetText(QString::fromUtf8(count));
        controls().copiesField->SetText(QString::fromUtf8(copies));
        controls().prefixField->SetText(QString::fromUtf8(prefix));
        controls().suffixField->SetText(QString::fromUtf8(suffix));
    }
    void GenerateRows() { controls().generateSerialButton->click(); }
    void GenerateLabels() { controls().generateLabelsButton->click(); }

    // Flags are inverted: 0 means the button at that position is enabled, 1 disabled, the same
    // encoding the named sets use.
    ToolbarEnables Enables() const
    {
        ToolbarEnables flags{};
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = controls().toolbar->IsEnabled(kSwitchableToolbarPositions[i]) ? 0 : 1;
        return flags;
    }

    // What the preview canvas shows now, as label picture bytes.
    QByteArray Preview() const { return CaptureLabelPicture(session.canvas()); }

    // data() is the table of serial rows; sheet() is the layout table that holds label pictures.
    CGridCtrl& data() { return session.dataTable(); }
    CGridCtrl& sheet() { return session.layoutTable(); }

    ScriptedPrompts prompts;
};

TEST_F(BatchPanelTest, TheDataTableIsSetUpWhenTheWindowIsCreated)
{
    OpenWith("1");
    // Row 0 is the header row; columns 0, 1 and 2 are 30, 300 and 100 wide, and the header of
    // column 1 reads 条码 once converted from GBK.
    EXPECT_EQ(data().GetRowCount(), 1);
    EXPECT_EQ(data().GetColumnWidth(0), 30);
    EXPECT_EQ(data().GetColumnWidth(1), 300);
    EXPECT_EQ(data().GetColumnWidth(2), 100);
    EXPECT_EQ(GbkToQString(data().GetCellText(0, 1)), QStringLiteral("条码"));

    // The same state again from the batch panel's actions (清空 on the data page).
    Fill("3", "4");
    GenerateRows();
    // After a run of 3 rows, InitDataTable brings the table back to the header row alone.
    window->batch().InitDataTable();
    EXPECT_EQ(data().GetRowCount(), 1);
}

TEST_F(BatchPanelTest, SerialRunFillsTheTableAdvancesTheFieldAndKeepsTheNextSerial)
{
    OpenWith("1");
    Fill("5", "4");
    // Set to kStart first, so the later check shows that the run itself switched the toolbar to
    // kSerialGeneration.
    window->SetToolbarEnables(ToolbarEnableSets::kStart);
    GenerateRows();

    // 5 rows plus the header. Column 0 holds the row number, column 1 the serial and column 2 the
    // copies.
    ASSERT_EQ(data().GetRowCount(), 6);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(data().GetCellText(row, 0), QByteArray::number(row));
        EXPECT_EQ(data().GetCellText(row, 1), QByteArray::number(row));
        EXPECT_EQ(data().GetCellText(row, 2), "4");
    }
    // The next serial is start plus count: 1 + 5 = 6, shown in the field and written to code.txt.
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("6"));
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("6"));
    EXPECT_EQ(Preview(), RenderLabelPicture("6")) << "the preview follows the field";
    EXPECT_TRUE(controls().generateLabelsButton->isEnabled());
    EXPECT_EQ(Enables(), ToolbarEnableSets::kSerialGeneration);
    // After the run the progress bar is back at 0 and the override cursor has been restored.
    EXPECT_EQ(controls().progressBar->value(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(BatchPanelTest, ARunOfNoRowsLeavesAnEmptyProgressBar)
{
    OpenWith("8");
    Fill("0", "4");
    GenerateRows();
    EXPECT_EQ(data().GetRowCount(), 1);
    // A run of no rows leaves code.txt at 8.
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("8"));
    EXPECT_TRUE(controls().generateLabelsButton->isEnabled());
    // 0..0 would be Qt's endless busy indicator.
    EXPECT_GT(controls().progressBar->maximum(), 0);
    EXPECT_EQ(controls().progressBar->value(), 0);
}

TEST_F(BatchPanelTest, CountingDownReadsTheRadioButtons)
{
    OpenWith("1");
    Fill("3", "1");
    // Counting down from 1 over 3 rows gives 1, 0 and -1, so row 3 holds -1 and the field moves on
    // to -2.
    controls().decreasingButton->setChecked(true);
    GenerateRows();
    EXPECT_EQ(data().GetCellText(3, 1), "-1");
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("-2"));
}

TEST_F(BatchPanelTest, AnEmptyFieldIsNamedAndGetsTheFocus)
{
    home.write(QStringLiteral("code.txt"), "1");
    // Shown, so that keyboard focus can actually land on a field for the hasFocus check.
    OpenShown();
    window->SetPrompts(prompts);
    const struct {
        const char* serial;
        const char* count;
        const char* copies;
        QString message;
        // Pointer to the member of MainWindowControls that should take the focus in this case.
        EditBox* MainWindowControls::*field;
    } cases[] = {
        {"", "1", "4", QStringLiteral("抱歉~ 流水号不能为空!"), &MainWindowControls::serialField},
        {"1", "", "4", QStringLiteral("抱歉~ 流水量不能为空!"), &MainWindowControls::rowCountField},
        {"1", "1", "", QStringLiteral("抱歉~ 数量不能为空!"), &MainWindowControls::copiesField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        prompts.messages.clear();
        // Focus starts on the prefix field, so the check below shows that the refusal moved it.
        controls().prefixField->setFocus();
        controls().serialField->SetText(QString::fromUtf8(c.serial));
        Fill(c.count, c.copies);
        GenerateRows();

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("信息："));
        EXPECT_EQ(prompts.messages[0].text, c.message);
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE((controls().*c.field)->hasFocus());
        // A refused run adds no rows and leaves 生成条形码 disabled.
        EXPECT_EQ(data().GetRowCount(), 1);
        EXPECT_FALSE(controls().generateLabelsButton->isEnabled());
    }
    // None of the refused runs wrote code.txt.
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("1"));
}

// Without the message the next start would begin again at the old serial and print labels
// that already exist. A folder where "code.txt" should be refuses the write, even to root.
TEST_F(BatchPanelTest, ASerialThatCannotBeKeptIsToldOnceAfterTheRows)
{
    OpenWith("1");
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("code.txt"))));
    // A folder under the same name makes every write of code.txt fail.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("code.txt")));
    Fill("3", "1");
    GenerateRows();

    // 3 rows plus the header; the field still advances from 1 to 4.
    EXPECT_EQ(data().GetRowCount(), 4) << "the rows are made all the same";
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("4"));
    EXPECT_TRUE(controls().generateLabelsButton->isEnabled());
    EXPECT_EQ(Enables(), ToolbarEnableSets::kSerialGeneration);
    ASSERT_EQ(prompts.messages.size(), 1u) << "once for the run, not once a row";
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("信息："));
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("抱歉~ 流水号保存失败!"));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);

    // Once the folder is out of the way the next run keeps its serial and says nothing.
    ASSERT_TRUE(QDir(home.path()).rmdir(QStringLiteral("code.txt")));
    // The field still shows 4, so this run makes 4, 5 and 6 and writes 7.
    GenerateRows();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("7"));
}

// Two operators on one shared program folder: each window goes on from where the other
// left "code.txt", unless its operator typed a serial of their own.
TEST_F(BatchPanelTest, TwoWindowsOnOneFolderTakeDisjointSerials)
{
    OpenWith("1");
    LabelSession otherSession;
    // A second window on the same program folder; it reads code.txt, still "1", at its start.
    MainWindow other(otherSession, ProgramDirectory(home.path()));
    ScriptedPrompts otherPrompts;
    other.SetPrompts(otherPrompts);
    const MainWindowControls& second = other.controls();
    ASSERT_EQ(second.serialField->text(), QStringLiteral("1"));
    second.rowCountField->SetText(QStringLiteral("3"));
    second.copiesField->SetText(QStringLiteral("1"));
    // Collects the serial column of rows 1 to rows, skipping the header.
    const auto firstTexts = [](const CGridCtrl& table, int rows) {
        std::vector<GbkText> texts;
        for (int row = 1; row <= rows; ++row)
            texts.push_back(table.GetCellText(row, 1));
        return texts;
    };

    Fill("5", "1");
    GenerateRows();
    // The first run takes 1 to 5 and leaves code.txt at 6.
    EXPECT_EQ(firstTexts(data(), 5), (std::vector<GbkText>{"1", "2", "3", "4", "5"}));

    // The second window still shows the 1 it read at its start.
    second.generateSerialButton->click();
    // The field showing 1 yields to the 6 in code.txt, so this run takes 6, 7 and 8 and writes 9.
    EXPECT_EQ(firstTexts(otherSession.dataTable(), 3), (std::vector<GbkText>{"6", "7", "8"}));
    EXPECT_EQ(second.serialField->text(), QStringLiteral("9"));
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("9"));

    GenerateRows();
    // The first window's field still shows the 6 it wrote, but code.txt holds 9, so it takes 9 to
    // 13 and writes 14.
    EXPECT_EQ(firstTexts(data(), 5), (std::vector<GbkText>{"9", "10", "11", "12", "13"}));
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("14"));

    // A serial of the operator's own is taken as it stands, and the sequence goes on from it.
    second.serialField->SetText(QStringLiteral("100"));
    second.generateSerialButton->click();
    // The typed 100 wins over code.txt: 100 to 102, then code.txt 103.
    EXPECT_EQ(firstTexts(otherSession.dataTable(), 3), (std::vector<GbkText>{"100", "101", "102"}));
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("103"));
    GenerateRows();
    // The first window's field still shows 14, the serial it last kept, so code.txt's 103 is used:
    // 103 to 107, leaving 108.
    EXPECT_EQ(data().GetCellText(1, 1), "103");
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("108"));

    controls().serialField->SetText(QStringLiteral("50"));
    GenerateRows();
    // A changed field wins again: 50 to 54, leaving 55.
    EXPECT_EQ(data().GetCellText(1, 1), "50");
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("55"));

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(otherPrompts.messages.empty());
}

// The box normalises "0009" to "9" when the focus leaves it; that is no serial the
// operator typed.
TEST_F(BatchPanelTest, AKeptSerialTheBoxNormalisedIsStillTheKeptOne)
{
    OpenWith("0009");
    // The box turns "0009" into "9" here; code.txt is then changed to 30 behind its back.
    controls().serialField->NormaliseNow();
    ASSERT_EQ(controls().serialField->text(), QStringLiteral("9"));
    home.write(QStringLiteral("code.txt"), "30");
    Fill("1", "1");
    GenerateRows();
    // The run starts at 30, not 9, so the normalised text still counts as the serial the window
    // kept.
    EXPECT_EQ(data().GetCellText(1, 1), "30");
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("31"));
}

TEST_F(BatchPanelTest, SelectingADataRowPreviewsItsBarcode)
{
    OpenWith("1");
    Fill("5", "4", "AB", "X");
    GenerateRows();
    // Right after the run the preview shows the field's next serial, without prefix or suffix.
    EXPECT_EQ(Preview(), RenderLabelPicture("6"));

    // Moving to row 3 previews that row's full text, prefix and suffix included.
    data().OperatorMovedCursor(3, 1);
    EXPECT_EQ(Preview(), RenderLabelPicture("AB3X"));
    // A cursor in another column of a row previews that row's text as well.
    data().OperatorMovedCursor(5, 2);
    EXPECT_EQ(Preview(), RenderLabelPicture("AB5X"));
}

TEST_F(BatchPanelTest, LabelRunFillsTheListAndLaysOutTheSheet)
{
    OpenWith("1");
    Fill("5", "4");
    GenerateRows();
    GenerateLabels();

    // 5 rows of 4 copies make 20 images; index 4 is the first copy of row 2, since row 1 fills
    // indices 0 to 3.
    ASSERT_EQ(session.labelImages().size(), 20);
    EXPECT_EQ(session.labelImages()[4], RenderLabelImage("2"));
    // 20 pictures in 4 columns fill 5 rows; cell (4, 3) holds the last one.
    EXPECT_EQ(sheet().GetRowCount(), 5);
    EXPECT_EQ(sheet().GetColumnCount(), 4);
    EXPECT_TRUE(sheet().HasCellPicture(4, 3));
    EXPECT_EQ(sheet().GetRowHeight(0), 67);
    EXPECT_EQ(controls().pages->currentIndex(), kLayoutPage);
    EXPECT_TRUE(controls().layoutEditors->isVisibleTo(window.get()));
    EXPECT_EQ(Enables(), ToolbarEnableSets::kLabelGeneration);
    EXPECT_FALSE(controls().generateLabelsButton->isEnabled());
    EXPECT_FALSE(controls().generateSerialButton->isEnabled());
    EXPECT_FALSE(session.LabelRunInProgress());
    EXPECT_EQ(controls().progressBar->value(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BatchPanelTest, LayoutEditorsActOnTheSheet)
{
    OpenWith("1");
    Fill("5", "4");
    GenerateRows();
    GenerateLabels();
    const QImage firstPicture = session.labelImages()[0];

    controls().pages->setCurrentIndex(kDataPage);
    // Changing the column count to 5 lays the 20 pictures out again in 4 rows and switches back to
    // the layout page.
    controls().columnCountField->SetText(QStringLiteral("5"));
    EXPECT_EQ(sheet().GetRowCount(), 4);
    EXPECT_EQ(sheet().GetColumnCount(), 5);
    EXPECT_EQ(controls().pages->currentIndex(), kLayoutPage);
    // The same cache key shows the images were reused, not rendered again.
    EXPECT_EQ(session.labelImages()[0].cacheKey(), firstPicture.cacheKey()) << "not rendered again";

    controls().rowHeightField->SetText(QStringLiteral("50"));
    controls().columnWidthField->SetText(QStringLiteral("120"));
    // The typed 50 and 120 come out as row height 60 and column width 130, 10 more each.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(sheet().GetRowHeight(row), 60);
    EXPECT_EQ(sheet().GetColumnWidth(4), 130);

    // 清空 on the layout page empties the sheet; the pictures stay for the next layout.
    ResetTable(sheet());
    EXPECT_FALSE(sheet().HasCellPicture(0, 0));
    // 20 pictures in 3 columns need 7 rows; (6, 1) holds the 20th picture, since 6 × 3 + 1 = 19
    // counting from 0.
    controls().columnCountField->SetText(QStringLiteral("3"));
    EXPECT_EQ(sheet().GetRowCount(), 7);
    EXPECT_TRUE(sheet().HasCellPicture(6, 1));
}

TEST_F(BatchPanelTest, TooManyLabelsAreRefusedAndThePanelStaysAsItWas)
{
    OpenWith("1");
    // One row of 100000000 copies is over the limit.
    Fill("1", "100000000");
    GenerateRows();
    GenerateLabels();

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("抱歉~ 条码数量太多!"));
    EXPECT_TRUE(session.labelImages().isEmpty());
    EXPECT_TRUE(controls().generateLabelsButton->isEnabled());
    EXPECT_TRUE(controls().generateSerialButton->isEnabled());
    EXPECT_EQ(Enables(), ToolbarEnableSets::kSerialGeneration);
}

// During a label run the window processes its events; what the operator does to the
// serial field or the data table then must not reach the run.
TEST_F(BatchPanelTest, InputDuringALabelRunIsIgnored)
{
    home.write(QStringLiteral("code.txt"), "1");
    // Shown, so the key and mouse events below reach real widgets.
    OpenShown();
    window->SetPrompts(prompts);
    Fill("3", "2", "AB", "X");
    GenerateRows();
    // No cursor row after generating, so the cursor move inside the timer would show if it reached
    // the table.
    ASSERT_EQ(GetCursorRow(data()), -1);
    controls().serialField->setFocus();

    // Fires at every pass of the run's event processing, the last one included.
    int passes = 0;
    bool alwaysInsideTheRun = true;
    QTimer poke;
    poke.setInterval(0);
    QObject::connect(&poke, &QTimer::timeout, [&] {
        ++passes;
        alwaysInsideTheRun = alwaysInsideTheRun && session.LabelRunInProgress();
        QTest::keyClicks(controls().serialField, "99");
        QWidget* table = controls().dataTable;
        QWidget* target = table->childAt(100, 40) ? table->childAt(100, 40) : table;
        // Clicks the child widget under (100, 40) if there is one, else the table itself, at the
        // same point mapped into that widget.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(table, QPoint(100, 40)));
        // Even a cursor move that reached the table raises no preview.
        data().OperatorMovedCursor(1, 1);
    });
    // Interval 0 makes the timer fire on every event pass of the run.
    poke.start();
    GenerateLabels();
    poke.stop();

    EXPECT_GE(passes, 1);
    EXPECT_TRUE(alwaysInsideTheRun);
    // 1 + 3 = 4; none of the "99" typed during the run arrived.
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("4"));
    // 3 rows of 2 copies make 6 images; image j carries row j / 2 + 1, so 0 and 1 are AB1X and 4
    // and 5 are AB3X.
    ASSERT_EQ(session.labelImages().size(), 6);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(session.labelImages()[j], RenderLabelImage("AB" + QByteArray::number(j / 2 + 1) + "X")) << j;
    EXPECT_EQ(Preview(), RenderLabelPicture("AB3X")) << "the canvas as the last label left it";
    // The sheet's first column is the canvas width plus 5.
    EXPECT_EQ(sheet().GetColumnWidth(0), session.canvas().width() + 5);

    // Afterwards the serial field takes typing again.
    QTest::keyClicks(controls().serialField, "7");
    // Focus was left on the serial field, so "7" goes after the "4".
    EXPECT_EQ(controls().serialField->text(), QStringLiteral("47"));
}

// The column count is not locked during a run: the sheet is laid out in the count the box
// holds when the pictures are done, so box and sheet agree.
TEST_F(BatchPanelTest, AColumnCountChangedDuringALabelRunLaysOutTheSheet)
{
    OpenWith("1");
    Fill("5", "4");
    GenerateRows();
    GenerateLabels();
    ASSERT_EQ(sheet().GetColumnCount(), 4);
    // A finished run leaves 生成条形码 disabled, so it is enabled by hand to start the second run.
    controls().generateLabelsButton->setEnabled(true);

    bool insideTheRun = false;
    // The zero timer fires during the second run's event processing and changes the box to 3
    // columns.
    QTimer::singleShot(0, [&] {
        insideTheRun = session.LabelRunInProgress();
        controls().columnCountField->SetText(QStringLiteral("3"));
    });
    GenerateLabels();

    EXPECT_TRUE(insideTheRun);
    EXPECT_EQ(controls().columnCountField->text(), QStringLiteral("3"));
    EXPECT_EQ(sheet().GetColumnCount(), 3);
    // 20 pictures in 3 columns give 7 rows.
    EXPECT_EQ(sheet().GetRowCount(), 7);
    EXPECT_TRUE(sheet().HasCellPicture(6, 1));
}

// The label check after 生成条形码: texts typed into the data table that the bars cannot
// carry are listed in one message; the rows stay as typed and the sheet is made anyway.
TEST_F(BatchPanelTest, LabelsThatDoNotScanAsTheirTextAreListedOnceAndTheSheetIsStillMade)
{
    OpenWith("1");
    Fill("6", "1");
    GenerateRows();
    const std::vector<GbkText> typed = {"ab-12", QStringToGbk(QStringLiteral("批次7")), "A#B", "A*B", "", "AB-1"};
    for (int i = 0; i < int(typed.size()); ++i)
        SetCellValue(data(), i + 1, DataColumn::Text, CellValueKind::Text, CellValue(typed[size_t(i)]));
    // Row 1 gets 3 copies and the others keep 1, so the run makes 3 + 5 = 8 labels.
    SetCellValue(data(), 1, DataColumn::Copies, CellValueKind::Text, CellValue(GbkText("3")));
    GenerateLabels();

    ASSERT_EQ(prompts.messages.size(), 1u);
    const QString text = prompts.messages[0].text;
    // Row 1's 3 copies plus rows 2 to 5 give 7 mismatching labels. Row 4's decoded text is not
    // checked, so only the start and the end of the message are.
    EXPECT_TRUE(text.startsWith(QStringLiteral("7 张标签的条码与文字不符: 第 1 行 ab-12 → -12; 第 2 行 批次7 → 7; "
                                               "第 3 行 A#B → AB; 第 4 行 A*B → ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("; 第 5 行  → 无法识读"))) << text.toStdString();
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(session.labelImages().size(), 8);
    EXPECT_TRUE(sheet().HasCellPicture(0, 0));
    for (int i = 0; i < int(typed.size()); ++i)
        EXPECT_EQ(DataRowText(data(), i + 1), typed[size_t(i)]);

    // Switched off in 设置 校验: the same run says nothing.
    ASSERT_TRUE(VerifyChoiceStore().Store({false, false}));
    prompts.messages.clear();
    // The previous run left the button disabled, so it is enabled by hand.
    controls().generateLabelsButton->setEnabled(true);
    GenerateLabels();
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_TRUE(VerifyChoiceStore().Store({}));
}

TEST_F(BatchPanelTest, ARunWhoseLabelsAllScanSaysNothing)
{
    OpenWith("1");
    // 250 rows of 4 copies make 1000 labels, all expected to scan with prefix SN- and suffix /A.
    Fill("250", "4", "SN-", "/A");
    GenerateRows();
    GenerateLabels();
    EXPECT_EQ(session.labelImages().size(), 1000);
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
