#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The designed places of the two tables reach below the lower divider, where the progress
// bar covers their last row and the lower arrows of their scroll bars. Each table keeps
// its designed left, top and width but ends just above the divider, however high the tab
// control makes its pages; no table grows past its designed height.
class TablesAboveDivider : public QObject {
    Q_OBJECT
public:
    // divider and the tables must share a window; this object is the divider's child.
    TablesAboveDivider(QWidget* divider, const QList<QWidget*>& tables);

    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Table {
        QPointer<QWidget> widget;
        int designedHeight;
    };
    QWidget* divider_;
    QList<Table> tables_;
};
