#pragma once
#include <QWidget>

// One page of the 设置 window: the settings of one subject. The window knows nothing of
// what a page holds. It loads every page as it opens; on 确定 it first asks every page
// whether what the operator entered may be kept, and only then has each keep it, so that a
// refusal on one page never leaves another half stored. 取消 keeps nothing. A page tells
// the operator itself why it refuses (through the prompts it was given); the window then
// stays open on that page.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The page's name in the window's list.
    virtual QString title() const = 0;
    // Shows what the settings hold now.
    virtual void Load() = 0;
    // True when what the operator entered may be stored; false after saying why.
    virtual bool Check() = 0;
    // Stores what the operator entered; false after saying why. Called only after every
    // page passed Check.
    virtual bool Store() = 0;
};
