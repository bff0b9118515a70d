// Every key that matters, alone and with every modifier, into both tables with and without
// an open editor of each kind: the program must survive (a key that loops between the grid
// and its editor overflows the stack) and the table must stay whole.
#include "GridFixture.h"
#include "GridInvariants.h"

#include "table/model/TableOperations.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>

namespace {

std::vector<Qt::Key> SweptKeys()
{
    std::vector<Qt::Key> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.push_back(Qt::Key(k));
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.push_back(Qt::Key(k));
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        keys.push_back(Qt::Key(k));
    const Qt::Key others[] = {
        Qt::Key_Space,    Qt::Key_Minus,     Qt::Key_Plus,      Qt::Key_Period,     Qt::Key_Comma,
        Qt::Key_Slash,    Qt::Key_Backslash, Qt::Key_Semicolon, Qt::Key_Apostrophe, Qt::Key_BracketLeft,
        Qt::Key_Asterisk, Qt::Key_Equal,     Qt::Key_Up,        Qt::Key_Down,       Qt::Key_Left,
        Qt::Key_Right,    Qt::Key_PageUp,    Qt::Key_PageDown,  Qt::Key_Home,       Qt::Key_End,
        Qt::Key_Insert,   Qt::Key_Delete,    Qt::Key_Backspace, Qt::Key_Escape,     Qt::Key_Return,
        Qt::Key_Enter,    Qt::Key_Tab,       Qt::Key_Backtab,   Qt::Key_Menu,       Qt::Key_Shift,
        Qt::Key_Control,  Qt::Key_Alt,       Qt::Key_Meta,      Qt::Key_CapsLock,
    };
    keys.insert(keys.end(), std::begin(others), std::end(others));
    return keys;
}

const Qt::KeyboardModifiers kModifierSets[] = {
    Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier,
};

enum class Editor { None, Line, List, Date };

const char* Name(Editor editor)
{
    switch (editor) {
    case Editor::None: return "no editor";
    case Editor::Line: return "line editor";
    case Editor::List: return "list editor";
    case Editor::Date: return "date editor";
    }
    return "";
}

// Popups (a list's items, a date editor's calendar) take the keyboard while they are
// open; each key starts from a window without them.
void ClosePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Sends one key the way the keyboard does: to the widget that has the focus, with the
// modifier keys pressed before it and released after.
void PressKey(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = fallback;
    QTest::keyClick(target, key, modifiers);
}

class KeySweep : public DataGrid {
protected:
    void SetUp() override
    {
        Build(6);
        // The editors the table engine has: line (text column), list and date.
        ASSERT_TRUE(SetColumnKind(*table, 2, 4));
        ColumnKindRecord record = *table->FindColumnKind(2);
        record.listItems = {Gbk("甲"), Gbk("乙")};
        ASSERT_TRUE(table->AddColumnKindRecord(record));
        table->WriteProperty(GridProperty::ColCount, 4);
        ASSERT_TRUE(SetColumnKind(*table, 3, 3));
        QCoreApplication::processEvents();
    }

    // Puts the cursor on a cell of the column whose editor is wanted and opens it.
    void Prepare(Editor editor)
    {
        ClosePopups();
        if (grid->IsEditing())
            grid->EndEditing(false);
        grid->setFocus();
        const int column = editor == Editor::List ? 2 : editor == Editor::Date ? 3 : 1;
        table->SetCursorCell(3, column);
        if (editor != Editor::None) {
            ASSERT_TRUE(grid->BeginEditing()) << Name(editor);
            ClosePopups();
            grid->Editor()->setFocus();
        }
    }
};

} // namespace

TEST_F(KeySweep, NoKeyLoopsAndTheDataTableStaysWhole)
{
    const std::vector<Qt::Key> keys = SweptKeys();
    for (const Editor editor : {Editor::None, Editor::Line, Editor::List, Editor::Date}) {
        for (const Qt::KeyboardModifiers modifiers : kModifierSets) {
            for (const Qt::Key key : keys) {
                Prepare(editor);
                PressKey(grid.get(), key, modifiers);
                ClosePopups();
                if (HasFailure())
                    return;
            }
            SCOPED_TRACE(Name(editor));
            ExpectConsistent(*table);
        }
    }
    grid->EndEditing(true);
    ExpectConsistent(*table);
    EXPECT_EQ(table->GetRowCount(), 7);
}

// The keys of the report, in order: typing after "ab" into the barcode cell, Shift alone,
// Ctrl+A and Ctrl+C in the editor, Shift+Left after F2, and "B" after "a" typed into a
// selected cell.
TEST_F(KeySweep, TheReportedKeysEditAsExpected)
{
    Click(1, 1);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Centre(1, 1));
    ASSERT_TRUE(grid->IsEditing());
    auto* line = qobject_cast<QLineEdit*>(grid->Editor());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QTest::keyClick(QApplication::focusWidget(), 'C', Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), u"abC"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), u"abC"_qs);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(1, 1), u"abC"_qs);

    Click(2, 1);
    Key(Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(grid->IsEditing());
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->Editor())->selectedText(), u"2"_qs);
    Key(Qt::Key_Escape);

    Click(4, 1);
    Type(u"a"_qs);
    QTest::keyClick(QApplication::focusWidget(), 'B', Qt::ShiftModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(4, 1), u"aB"_qs);
    ExpectConsistent(*table);
}

TEST(KeySweepLayout, NoKeyLoopsInTheLayoutTable)
{
    // The layout table as a label run leaves it: picture columns holding pictures, not
    // editable.
    std::unique_ptr<CGridCtrl> table = CreateDesignedTable(LayoutTableDesign());
    table->WriteProperty(GridProperty::ColCount, 3);
    QByteArray bytes;
    {
        QImage picture(30, 12, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QBuffer buffer(&bytes);
        picture.save(&buffer, "BMP");
    }
    for (int c = 0; c < 3; ++c)
        SetColumnKind(*table, c, 6);
    for (int r = 0; r < 4; ++r) {
        InsertRow(*table, GbkText());
        for (int c = 0; c < 3; ++c)
            SetCellValue(*table, table->GetRowCount() - 1, c, CellValueKind::Picture, PictureBytes{bytes});
    }
    GridWidget grid(*table);
    grid.resize(300, 200);
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    table->SetCursorCell(1, 1);
    for (const Qt::KeyboardModifiers modifiers : kModifierSets)
        for (const Qt::Key key : SweptKeys()) {
            PressKey(&grid, key, modifiers);
            ClosePopups();
        }
    EXPECT_FALSE(grid.IsEditing());
    ExpectConsistent(*table);
}
