/*
 * Drives the grid widget with real clicks and keys on the fixture's data table and checks when
 * editing starts, what it stores and when it ends. It also checks the events the application sees.
 * Each test starts from the fixture's twelve rows, where row n of column 1 holds A100n and column
 * 2 holds 4. The cell text changes only when editing ends and is then read back through the table.
 */
#include "GridFixture.h"

#include "table/model/TableOperations.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

using Editing = DataGrid;

} // namespace

TEST_F(Editing, TypingIntoACellStoresTheText)
{
    Click(3, 1);
    Type(u"x中z"_qs);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->EditingCell(), (CellCoord{3, 1}));
    // The editor holds the typed text; the table keeps A1003 until Return ends editing.
    EXPECT_EQ(Text(3, 1), u"A1003"_qs) << "stored only when editing ends";
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(table->GetCellText(3, 1), Gbk("x中z"));
    EXPECT_EQ(events.mayEditAsked, 1);
    EXPECT_EQ(events.willEdit, 1);
    EXPECT_EQ(events.editEnded, 1);
}

TEST_F(Editing, EditingKeepsTheTextUntilTypedOver)
{
    Click(3, 1);
    Key(Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(grid->Editor());
    ASSERT_NE(line, nullptr);
    // F2 opens the editor on the cell's current text instead of replacing it, so the typed 9 is
    // appended.
    EXPECT_EQ(line->text(), u"A1003"_qs);
    QTest::keyClicks(line, "9");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text(3, 1), u"A10039"_qs);
    EXPECT_EQ(Cursor(), (CellCoord{3, 2})) << "Tab ends editing and moves on";
}

TEST_F(Editing, EscapeDropsTheText)
{
    Click(3, 1);
    Type(u"q"_qs);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Text(3, 1), u"A1003"_qs);
    // Escape restores nothing to the table, but still reports the end of editing once.
    EXPECT_EQ(events.editEnded, 1);
}

TEST_F(Editing, IsRefusedWhereTheTableOrTheApplicationSaysNo)
{
    table->WriteProperty(GridProperty::IsEdit, 0);
    Click(3, 1);
    Type(u"q"_qs);
    Key(Qt::Key_F2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Centre(3, 1));
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Text(3, 1), u"A1003"_qs);
    // With IsEdit 0, typing, F2 and a double-click all fail before the mayEdit event is raised.
    EXPECT_EQ(events.mayEditAsked, 0) << "a table that is not editable asks nobody";
    EXPECT_EQ(events.willEdit, 0);

    table->WriteProperty(GridProperty::IsEdit, 1);
    // The cursor is still on 3,1, so this typing asks the application once; the refusal stops it
    // before willEdit.
    events.allowEditing = false;
    Type(u"q"_qs);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(events.mayEditAsked, 1);
    EXPECT_EQ(events.willEdit, 0);
}

TEST_F(Editing, TheLayoutTableIsNotEditable)
{
    grid.reset();
    table = CreateDesignedTable(LayoutTableDesign());
    grid = std::make_unique<GridWidget>(*table);
    grid->resize(300, 200);
    grid->show();
    table->SetCursorCell(0, 0);
    // BeginEditing reports the refusal by returning false.
    EXPECT_FALSE(grid->BeginEditing(u"a"_qs));
}

TEST_F(Editing, TextGoesThroughTheRulesOfTheNumberColumn)
{
    ASSERT_TRUE(SetColumnKind(*table, 2, 2));
    ASSERT_TRUE(table->SetColumnDecimals(2, 2));
    struct Case {
        const char* typed;
        const char* stored;
    } const cases[] = {
        {"3", "3.00"},
        {"abc", "3.00"}, // refused: not a number
        {"0.0", "3.00"}, // refused: reads as 0 without being "0"
        {"12.345", "12.35"},
    };
    Click(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(Text(4, 2), QString::fromUtf8(c.stored));
    }
}

TEST_F(Editing, EnterDoesWhatEnterFunctionSays)
{
    struct Case {
        int32_t function;
        CellCoord after;
        bool stillEditing;
    } const cases[] = {
        {EnterKey::ToggleEdit, {3, 1}, false},
        {EnterKey::NextColumn, {3, 2}, false},
        {EnterKey::NextRow, {4, 1}, false},
        {EnterKey::Nothing, {3, 1}, false},
    };
    // Each case clicks 3,1 again and types v; every Enter function stores the text and ends
    // editing, differing only in where the cursor goes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        table->WriteProperty(GridProperty::EnterFunction, c.function);
        Click(3, 1);
        Type(u"v"_qs);
        Key(Qt::Key_Return);
        EXPECT_EQ(Text(3, 1), u"v"_qs);
        EXPECT_EQ(Cursor(), c.after);
        EXPECT_EQ(grid->IsEditing(), c.stillEditing);
    }
    table->WriteProperty(GridProperty::EnterFunction, EnterKey::ToggleEdit);
    Click(3, 1);
    Key(Qt::Key_Return);
    // With no editor open, ToggleEdit makes Enter open one.
    EXPECT_TRUE(grid->IsEditing()) << "Enter starts editing too";
}

TEST_F(Editing, EndsWhenTheTableAsks)
{
    Click(3, 1);
    Type(u"kept"_qs);
    // The pending text is stored, not dropped, and editEnded fires once.
    InsertRow(*table); // structural operations end editing first
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(Text(3, 1), u"kept"_qs);
    EXPECT_EQ(events.editEnded, 1);
}

TEST_F(Editing, ACellThatGoesAwayDropsItsEditor)
{
    Click(12, 1);
    Type(u"lost"_qs);
    // Cutting the table to 5 rows removes row 12 under the open editor. processEvents lets the
    // grid react, and the typed text is not stored anywhere.
    table->WriteProperty(GridProperty::RowCount, 5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(table->GetRowCount(), 5);
}

TEST_F(Editing, CheckBoxCellsToggleOnClickAndSpace)
{
    ASSERT_TRUE(SetColumnKind(*table, 2, 5));
    Click(2, 2);
    EXPECT_TRUE(table->GetCellCheck(2, 2));
    Key(Qt::Key_Space);
    EXPECT_FALSE(table->GetCellCheck(2, 2));
    // Each toggle, by click and by Space, counts as one willEdit and one editEnded, hence 2.
    EXPECT_EQ(events.willEdit, 2);
    EXPECT_EQ(events.editEnded, 2);
    Type(u"x"_qs);
    EXPECT_FALSE(grid->IsEditing()) << "check boxes are not typed into";

    table->WriteProperty(GridProperty::IsEdit, 0);
    Click(3, 2);
    // With IsEdit 0 a click no longer toggles the box.
    EXPECT_FALSE(table->GetCellCheck(3, 2));
}

TEST_F(Editing, ListColumnsOfferTheirItems)
{
    ASSERT_TRUE(SetColumnKind(*table, 2, 4));
    ColumnKindRecord record = *table->FindColumnKind(2);
    record.listItems = {Gbk("甲"), Gbk("乙"), Gbk("丙")};
    ASSERT_TRUE(table->AddColumnKindRecord(record));
    Click(5, 2);
    Key(Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(grid->Editor());
    ASSERT_NE(list, nullptr);
    // The popup is closed so the test can choose through the combo box directly. Emitting
    // activated commits the item, ends editing and reports the chosen item to the application.
    list->hidePopup();
    ASSERT_EQ(list->count(), 3);
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(table->GetCellText(5, 2), Gbk("乙"));
    EXPECT_EQ(events.listItems, std::vector<GbkText>{Gbk("乙")});
    EXPECT_EQ(events.editEnded, 1);
}

TEST_F(Editing, DateColumnsTakeADate)
{
    ASSERT_TRUE(SetColumnKind(*table, 2, 3));
    Click(5, 2);
    Key(Qt::Key_F2);
    auto* date = qobject_cast<QDateEdit*>(grid->Editor());
    ASSERT_NE(date, nullptr);
    Key(Qt::Key_Return);
    // Cell 5,2 holds 4, which is not a date; Return on an unchanged editor leaves it as it was.
    EXPECT_EQ(Text(5, 2), u"4"_qs) << "an untouched editor leaves a cell without a date as it was";

    Key(Qt::Key_F2);
    date = qobject_cast<QDateEdit*>(grid->Editor());
    ASSERT_NE(date, nullptr);
    date->setDate(QDate(2024, 2, 29));
    Key(Qt::Key_Return);
    // A chosen date is stored as ISO text.
    EXPECT_EQ(Text(5, 2), u"2024-02-29"_qs);
}

TEST_F(Editing, PictureColumnsAreNotTyped)
{
    ASSERT_TRUE(SetColumnKind(*table, 2, 6));
    Click(5, 2);
    Type(u"x"_qs);
    Key(Qt::Key_F2);
    EXPECT_FALSE(grid->IsEditing());
    // Picture cells refuse typing and F2 before the application is asked.
    EXPECT_EQ(events.mayEditAsked, 0);
}
