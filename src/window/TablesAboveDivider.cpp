#include "TablesAboveDivider.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

TablesAboveDivider::TablesAboveDivider(QWidget* divider, const QList<QWidget*>& tables)
    : QObject(divider), divider_(divider)
{
    for (QWidget* table : tables) {
        tables_.append({table, table->height()});
        // The page moves and takes its size when the tab control lays it out, which
        // happens only once the window is shown.
        table->parentWidget()->installEventFilter(this);
    }
    Fit();
}

void TablesAboveDivider::Fit()
{
    QWidget* window = divider_->parentWidget();
    for (const Table& table : std::as_const(tables_)) {
        if (!table.widget)
            continue;
        const int top = table.widget->parentWidget()->mapTo(window, table.widget->pos()).y();
        const int height = std::clamp(divider_->y() - top, 0, table.designedHeight);
        if (height != table.widget->height())
            table.widget->resize(table.widget->width(), height);
    }
}

bool TablesAboveDivider::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        Fit();
    return QObject::eventFilter(watched, event);
}
