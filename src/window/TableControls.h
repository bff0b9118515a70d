#pragma once
#include <QRect>
#include <QString>

class CGridCtrl;
class QWidget;

// Creates the control that shows one of the two tables ("表格_数据", "表格_排版") with
// its name, parent and geometry, over the table model it does not own. The one place that
// decides which widget a table gets.
QWidget* CreateTableControl(CGridCtrl& table, const QString& name, QWidget* parent, const QRect& geometry);
