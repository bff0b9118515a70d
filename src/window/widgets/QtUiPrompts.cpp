/*
 * Shows the operator's prompts with Qt widgets. Message boxes map the program's icon and button
 * choices onto QMessageBox. Both file prompts share one non-native QFileDialog routine that
 * differs only in its accept mode. The parent widget is held through a QPointer. Folders are
 * opened through the desktop's URL handler.
 */
#include "QtUiPrompts.h"

#include "FileDialogFilter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QMessageBox::Icon ToQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumerators; the box then has no icon.
    return QMessageBox::NoIcon;
}

std::optional<QString> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Any name is accepted and nothing is asked about overwriting, so the caller deals with an
        // existing file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setNameFilters(QtNameFilters(request.filter));
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // A cancelled dialog, or an accepted one with no selection, yields no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // cleanPath removes redundant separators and "." or ".." parts from the chosen path.
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

} // namespace

MessageAnswer QtUiPrompts::ShowMessage(const QString& caption, const QString& text, MessageIcon icon,
                                       MessageButtons buttons)
{
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(ToQt(icon), caption, text, yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent_);
    box.setWindowModality(Qt::ApplicationModal);
    if (yesNo) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int chosen = box.exec();
    // With a single OK button, every way of closing the box counts as OK.
    if (!yesNo)
        return MessageAnswer::Ok;
    return chosen == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<QString> QtUiPrompts::AskOpenFileName(const FileDialogRequest& request)
{
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, request);
}

std::optional<QString> QtUiPrompts::AskSaveFileName(const FileDialogRequest& request)
{
    return RunFileDialog(parent_, QFileDialog::AcceptSave, request);
}

bool DesktopShellOpener::OpenFolder(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
