#pragma once
#include "ToolbarItems.h"

#include <QToolBar>
#include <array>

class QAction;

// The toolbar "工具条": its items by position, icon and caption beside each other, no
// tooltips. A click reports the button's position; disabled buttons cannot be clicked.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent);

    // Icon, gap and a two-character caption with the button's padding.
    static constexpr int kButtonWidth = 52;

    QAction* action(int position) const;
    // The tool button of a position; nullptr for separators and bad positions.
    QWidget* button(int position) const;
    bool IsEnabled(int position) const;

    // Flag 0 enables, anything else disables, for the nine switchable buttons in order.
    // Each call replaces the state of all nine.
    void SetEnables(const ToolbarEnables& flags);

signals:
    void buttonClicked(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QAction*, kToolbarItemCount> actions_{};
};
