#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// While a label run lets the window process its events, the operator's input to some
// widgets would change what the run renders: a click into the data table moves the
// preview (and an edit changes a row still to come), typing into the serial field redraws
// the canvas. For as long as the guard lives, mouse, keyboard, wheel, context-menu and
// drop events aimed at those widgets or anything inside them are dropped; painting and
// everything else goes on.
class LabelRunInputGuard : public QObject {
public:
    explicit LabelRunInputGuard(QList<QWidget*> guarded);
    ~LabelRunInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsGuarded(QObject* receiver) const;

    QList<QPointer<QWidget>> guarded_;
};
