#include "Toolbar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QToolButton>

namespace {

// Each icon comes in 16 and 32 pixels; Qt picks the one that suits the screen.
QIcon ToolbarIcon(const QString& base)
{
    QIcon icon;
    icon.addFile(base + QStringLiteral("-16.png"), QSize(16, 16));
    icon.addFile(base + QStringLiteral("-32.png"), QSize(32, 32));
    return icon;
}

} // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    setContextMenuPolicy(Qt::PreventContextMenu);

    for (int position = 0; position < kToolbarItemCount; ++position) {
        const ToolbarItem& item = kToolbarItems[size_t(position)];
        if (item.isSeparator()) {
            actions_[size_t(position)] = addSeparator();
            continue;
        }
        QAction* action = addAction(ToolbarIcon(QString::fromUtf8(item.icon)), QString::fromUtf8(item.caption));
        action->setEnabled(item.enabledAtStart);
        connect(action, &QAction::triggered, this, [this, position] { emit buttonClicked(position); });
        actions_[size_t(position)] = action;
        QWidget* button = widgetForAction(action);
        // Eleven buttons and five separators share 596 pixels, with the window style's
        // narrow separators and no spacing: Qt's own widths for icon and caption side by
        // side would push the last ones into an overflow menu.
        button->setFixedWidth(kButtonWidth);
        // The buttons carry their captions already; a tooltip repeating them only gets in
        // the way.
        button->installEventFilter(this);
    }
}

QAction* Toolbar::action(int position) const
{
    return position >= 0 && position < kToolbarItemCount ? actions_[size_t(position)] : nullptr;
}

QWidget* Toolbar::button(int position) const
{
    QAction* a = action(position);
    return a && !a->isSeparator() ? widgetForAction(a) : nullptr;
}

bool Toolbar::IsEnabled(int position) const
{
    QAction* a = action(position);
    return a && !a->isSeparator() && a->isEnabled();
}

void Toolbar::SetEnables(const ToolbarEnables& flags)
{
    for (size_t i = 0; i < flags.size(); ++i)
        actions_[size_t(kSwitchableToolbarPositions[i])]->setEnabled(flags[i] == 0);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QToolBar::eventFilter(watched, event);
}
