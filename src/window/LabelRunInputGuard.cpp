/*
 * Swallows operator input to chosen widgets for as long as the object lives: it filters every
 * event of the application, and eventFilter returns true, dropping the event, only for input types
 * aimed at a guarded widget or one of its descendants.
 */
#include "LabelRunInputGuard.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool IsOperatorInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

} // namespace

LabelRunInputGuard::LabelRunInputGuard(QList<QWidget*> guarded)
{
    for (QWidget* widget : guarded)
        guarded_.append(widget);
    // Requires an existing application object; from here on the filter sees the events of every
    // object.
    QCoreApplication::instance()->installEventFilter(this);
}

LabelRunInputGuard::~LabelRunInputGuard()
{
    // The application may already be destroyed; then there is no filter left to remove.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool LabelRunInputGuard::IsGuarded(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    for (const QPointer<QWidget>& guarded : guarded_)
        if (guarded && (widget == guarded || guarded->isAncestorOf(widget)))
            return true;
    return false;
}

bool LabelRunInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    return IsOperatorInput(event->type()) && IsGuarded(watched);
}
