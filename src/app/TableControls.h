#pragma once
#include <QRect>
#include <QString>

class QWidget;

// Creates the control that shows one of the two tables ("表格_数据", "表格_排版") with
// its name, parent and geometry. The one place that decides which widget a table gets.
QWidget* CreateTableControl(const QString& name, QWidget* parent, const QRect& geometry);
