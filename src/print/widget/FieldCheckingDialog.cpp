/*
 * Reads a line edit when the focus leaves it, and suppresses that read while a read is already
 * running or the dialog is closing.
 */
#include "FieldCheckingDialog.h"

#include <QFocusEvent>
#include <QLineEdit>

void FieldCheckingDialog::done(int result)
{
    // done hides the dialog, and that moves the focus away; closing_ stops that move from reading
    // the field.
    closing_ = true;
    QDialog::done(result);
    closing_ = false;
}

void FieldCheckingDialog::CheckOnLeaving(QLineEdit* field) { field->installEventFilter(this); }

bool FieldCheckingDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Also ignored while hidden, so focus changes before show and after hide are never reads.
    if (event->type() == QEvent::FocusOut && !reading_ && !closing_ && isVisible()) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* focus = static_cast<QFocusEvent*>(event);
        // The dialog watches its checked fields and nothing else.
        if (field && focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason)
            Reading([&] { FieldLeft(field); });
    }
    // The event is never swallowed, so the field still loses its focus normally.
    return QDialog::eventFilter(watched, event);
}
