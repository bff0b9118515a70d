#pragma once
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "table/widget/GridWidget.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

GbkText Gbk(const char* utf8);

// What the application would see of a table's events.
struct EventLog {
    int cursorMoved = 0;
    int willEdit = 0;
    int editEnded = 0;
    int mayEditAsked = 0;
    int released = 0;
    int clicked = 0;
    std::vector<int> rowHeightChanged;
    std::vector<int> columnWidthChanged;
    std::vector<CellCoord> headingClicked;
    std::vector<GbkText> listItems;
    bool allowEditing = true;
    bool handleHeadingClicks = false;

    void Bind(CGridCtrl& table);
};

// The data table as the program sets it up (a heading row, a row-number column, the
// barcode and copies columns), with serial rows under it, shown in a grid.
class DataGrid : public testing::Test {
protected:
    void SetUp() override { Build(12); }
    void Build(int rows);

    QPoint Centre(int row, int column) const { return grid->CellRect(row, column).center(); }
    void Click(int row, int column, Qt::KeyboardModifiers modifiers = {});
    void Key(int key, Qt::KeyboardModifiers modifiers = {});
    void Type(const QString& text);
    CellCoord Cursor() const { return table->GetCursorCell(); }
    QString Text(int row, int column) const;

    std::unique_ptr<CGridCtrl> table;
    EventLog events;
    std::unique_ptr<GridWidget> grid; // after the table: goes first
};
