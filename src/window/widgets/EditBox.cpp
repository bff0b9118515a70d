#include "EditBox.h"

#include "IntegerText.h"

#include <QFocusEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

bool IsTyping(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    // 宋体 at the window's 12 pixels is drawn from the face's own bitmaps, black and
    // sharp; smoothed, its thin strokes come out light grey (the style sheet sets only
    // the face and the size, so this survives it).
    QFont bitmapText;
    bitmapText.setStyleStrategy(QFont::NoAntialias);
    setFont(bitmapText);
    // QLineEdit speaks only when the text really changes; typing always does, and SetText
    // covers the case of an unchanged write.
    connect(this, &QLineEdit::textChanged, this, &EditBox::changed);
}

void EditBox::SetText(const QString& text)
{
    const QString before = this->text();
    setText(text);
    if (this->text() == before)
        emit changed(this->text());
}

void EditBox::StepBy(int step)
{
    if (!spinRange_)
        return;
    const QString stepped = StepIntegerText(text(), step, spinRange_->minimum, spinRange_->maximum);
    if (stepped != text())
        SetText(stepped);
}

void EditBox::NormaliseNow()
{
    if (!integerInput_)
        return;
    // Writing back an unchanged text would raise a change event for nothing, and the layout
    // editors re-lay the whole sheet on each one.
    const QString normalised = NormaliseIntegerText(text());
    if (normalised != text())
        SetText(normalised);
}

QString EditBox::FilterTyped(const QString& typed) const
{
    QString result;
    result.reserve(typed.size());
    for (const QChar c : typed) {
        if (integerInput_ && c.isPrint() && !IsIntegerTypingCharacter(c))
            continue;
        result.append(c);
    }
    return capitals_ ? result.toUpper() : result;
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    if (spinRange_ && event->modifiers() == Qt::NoModifier
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }

    // Shortcuts (Ctrl+V, Ctrl+A ...) are not typing; the filter and the capitals only
    // concern characters that would be inserted.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (shortcut || !IsTyping(event->text())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = FilterTyped(event->text());
    if (typed.isEmpty()) {
        event->accept();
        return;
    }
    if (typed == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent rewritten(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), typed, event->isAutoRepeat(),
                        event->count());
    QLineEdit::keyPressEvent(&rewritten);
    event->setAccepted(rewritten.isAccepted());
}

// Input methods commit whole strings (Chinese, full-width forms); they pass through the
// same filter as single keys.
void EditBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    const QString filtered = FilterTyped(committed);
    if (filtered == committed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent rewritten(event->preeditString(), event->attributes());
    rewritten.setCommitString(filtered, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&rewritten);
    event->setAccepted(rewritten.isAccepted());
}

void EditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus only for a moment; the edit is not finished.
    if (event->reason() != Qt::PopupFocusReason)
        NormaliseNow();
}
