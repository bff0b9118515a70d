/*
 * Shows the preview's warnings as real message boxes, through a single shared instance.
 */
#include "DialogPrompts.h"

#include <QMessageBox>

void QtPreviewPrompts::Warn(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QStringLiteral("信息："), text, QMessageBox::Ok);
}

QtPreviewPrompts& QtPreviewPrompts::Instance()
{
    // A function-local static, created on first use and shared by every caller.
    static QtPreviewPrompts prompts;
    return prompts;
}
