/*
 * Builds the data grid the widget tests share and records what the application would see of its
 * events. Build replaces the table and its widget, re-binds the event log to the new table, and
 * gives the widget focus. Click, Key and Type then send real input to it, and Text reads a cell
 * back as a QString.
 */
#include "GridFixture.h"

#include "table/model/TableOperations.h"

#include <QApplication>

GbkText Gbk(const char* utf8) { return QStringToGbk(QString::fromUtf8(utf8)); }

// Every handler captures this, so the log must stay at one address while the table can still call
// it; the fixture keeps it as a member. mayEdit and headingClicked return the log's allowEditing
// and handleHeadingClicks, letting a test answer for the application.
void EventLog::Bind(CGridCtrl& table)
{
    GridEvents& e = table.Events();
    e.cursorMoved = [this] { ++cursorMoved; };
    e.willEdit = [this] { ++willEdit; };
    e.editEnded = [this] { ++editEnded; };
    e.mayEdit = [this] {
        ++mayEditAsked;
        return allowEditing;
    };
    e.leftButtonReleased = [this] { ++released; };
    e.clicked = [this](int, int) { ++clicked; };
    e.rowHeightChanged = [this](int row) { rowHeightChanged.push_back(row); };
    e.columnWidthChanged = [this](int column) { columnWidthChanged.push_back(column); };
    e.headingClicked = [this](int row, int column) {
        headingClicked.push_back({row, column});
        return handleHeadingClicks;
    };
    e.listItemChosen = [this](int, int, const GbkText& item) { listItems.push_back(item); };
}

void DataGrid::Build(int rows)
{
    // The widget holds the table, so it is destroyed before the table is replaced.
    grid.reset();
    table = CreateDesignedTable(DataTableDesign());
    table->SetColumnWidth(0, 30, true);
    table->SetColumnWidth(1, 300, true);
    table->SetColumnWidth(2, 100, true);
    SetCellValue(*table, 0, 0, CellValueKind::Text, Gbk("*"));
    SetCellValue(*table, 0, 1, CellValueKind::Text, Gbk("条码"));
    SetCellValue(*table, 0, 2, CellValueKind::Text, Gbk("数量"));
    AlignRange(*table, 0, 0, 1, 2, Alignment::Centre);
    for (int i = 1; i <= rows; ++i) {
        InsertRow(*table, std::nullopt, i);
        SetCellValue(*table, i, 0, CellValueKind::Text, int32_t(i));
        SetCellValue(*table, i, 1, CellValueKind::Text, Gbk("A") + QByteArray::number(1000 + i));
        SetCellValue(*table, i, 2, CellValueKind::Text, Gbk("4"));
    }
    // Assigning a fresh log clears its counts and answers without moving it, and Bind installs
    // handlers on the new table.
    events = EventLog();
    events.Bind(*table);
    grid = std::make_unique<GridWidget>(*table);
    grid->resize(500, 300);
    grid->show();
    // The widget is made active and focused, and pending events are processed, so the first key of
    // a test reaches the grid.
    QApplication::setActiveWindow(grid.get());
    grid->setFocus();
    QCoreApplication::processEvents();
}

void DataGrid::Click(int row, int column, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, Centre(row, column));
}

void DataGrid::Key(int key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(grid.get(), Qt::Key(key), modifiers); }

void DataGrid::Type(const QString& text)
{
    // Through sendKeyEvent, which also takes Chinese characters.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, grid.get(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The table holds GBK; converting here lets tests compare with QString literals.
QString DataGrid::Text(int row, int column) const { return GbkToQString(table->GetCellText(row, column)); }
