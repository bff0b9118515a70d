/*
 * Makes every table control a GridWidget over the given CGridCtrl, named and placed as asked.
 */
#include "TableControls.h"

#include "table/widget/GridWidget.h"

QWidget* CreateTableControl(CGridCtrl& table, const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* grid = new GridWidget(table, parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    return grid;
}
