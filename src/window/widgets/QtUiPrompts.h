#pragma once
#include "UiPrompts.h"

#include <QPointer>
#include <QWidget>

// The prompts as the operator sees them: QMessageBox and Qt's own file dialog (the same
// on every desktop).
class QtUiPrompts : public IUiPrompts {
public:
    explicit QtUiPrompts(QWidget* parent) : parent_(parent) {}

    MessageAnswer ShowMessage(const QString& caption, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override;
    std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

class DesktopShellOpener : public IShellOpener {
public:
    bool OpenFolder(const QString& path) override;
};
