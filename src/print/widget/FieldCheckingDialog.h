#pragma once
#include <QDialog>

class QLineEdit;

// A dialog whose number fields are read and corrected as the operator leaves them. Only a
// field losing the focus to another control of the dialog counts: never a message box or
// another window taking it, a read already running (its warning and its setFocus), or
// the dialog closing. The preview's margin and page-jump dialogs both work this way.
class FieldCheckingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void done(int result) override;

protected:
    // The field's focus is watched from now on.
    void CheckOnLeaving(QLineEdit* field);
    // The operator left this field.
    virtual void FieldLeft(QLineEdit* field) = 0;
    // Runs read (which may warn and move the focus) as no leaving of a field.
    template <typename Read>
    void Reading(Read&& read)
    {
        const bool before = reading_;
        reading_ = true;
        read();
        reading_ = before;
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reading_ = false;
    bool closing_ = false;
};
