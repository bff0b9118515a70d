/*
 * Small pieces the settings pages share: the caption and grey style of their notes, a wrapped grey
 * note label, and the message that a page's settings could not be written.
 */
#include "SettingsPageParts.h"

#include "window/widgets/UiPrompts.h"

#include <QDir>
#include <QLabel>

QString SettingsMessageCaption() { return QStringLiteral("信息："); }

QString SettingsNoteStyle() { return QStringLiteral("color: #5d6d7e;"); }

QLabel* SettingsNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    note->setStyleSheet(SettingsNoteStyle());
    note->setContentsMargins(22, 0, 0, 8);
    return note;
}

void ShowSettingsNotStored(const SettingsContext& context, const QString& subject)
{
    // The path is shown with the platform's separators, so the operator can find the file as
    // written.
    context.prompts.ShowMessage(SettingsMessageCaption(),
                                QStringLiteral("抱歉~ %1的设置保存失败!\n设置文件 %2 无法写入。")
                                    .arg(subject, QDir::toNativeSeparators(context.settingsFile)),
                                MessageIcon::Exclamation, MessageButtons::Ok);
}
