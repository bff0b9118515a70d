#pragma once
#include "SettingsContext.h"

#include <QString>

class QLabel;
class QWidget;

// The caption of the pages' messages, the main window's own.
QString SettingsMessageCaption();
// The grey of every explanation beside a setting.
QString SettingsNoteStyle();

// A grey explanation under a setting, level with the text of the switch above it.
QLabel* SettingsNote(const QString& text, QWidget* parent);

// Tells the operator that the settings of `subject` (条码, 导出, …) could not be written.
void ShowSettingsNotStored(const SettingsContext& context, const QString& subject);

// The pages' one way to keep a choice: nothing is written when the operator changed nothing,
// so that opening and closing the window never rewrites the file; `stored` follows what
// the file holds only once it was written.
template <typename Choice, typename ChoiceStore>
bool StoreIfChanged(const SettingsContext& context, ChoiceStore& store, Choice& stored, const Choice& now,
                    const QString& subject)
{
    if (now == stored)
        return true;
    if (!store.Store(now)) {
        ShowSettingsNotStored(context, subject);
        return false;
    }
    stored = now;
    return true;
}
