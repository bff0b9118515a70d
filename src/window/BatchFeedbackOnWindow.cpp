#include "BatchFeedbackOnWindow.h"

#include "WindowSurface.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/UiPrompts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <algorithm>
#include <limits>

namespace {

int ToInt(int64_t value) { return int(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max())); }

} // namespace

BatchFeedbackOnWindow::~BatchFeedbackOnWindow()
{
    // A run never leaves the wait cursor behind, whatever way it ended.
    while (busy_ > 0)
        SetBusy(false);
}

void BatchFeedbackOnWindow::SetProgressMaximum(int64_t maximum)
{
    // A range of 0..0 would turn the bar into a busy indicator that never stops; a run
    // of nothing shows an empty bar instead.
    window_.controls().progressBar->setMaximum(std::max(ToInt(maximum), 1));
}

void BatchFeedbackOnWindow::SetProgress(int64_t position)
{
    // The position runs one ahead of the count; the bar simply stays full then.
    QProgressBar* bar = window_.controls().progressBar;
    bar->setValue(std::min(ToInt(position), bar->maximum()));
}

void BatchFeedbackOnWindow::SetBusy(bool busy)
{
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_;
    } else if (busy_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busy_;
    }
}

void BatchFeedbackOnWindow::WriteSerialField(const GbkText& text)
{
    window_.controls().serialField->SetText(GbkToQString(text));
}

void BatchFeedbackOnWindow::Refuse(const QString& message, std::optional<BatchField> field)
{
    window_.prompts().ShowMessage(QStringLiteral("信息："), message, MessageIcon::Exclamation, MessageButtons::Ok);
    if (!field)
        return;
    const MainWindowControls& controls = window_.controls();
    switch (*field) {
    case BatchField::Serial: controls.serialField->setFocus(); break;
    case BatchField::RowCount: controls.rowCountField->setFocus(); break;
    case BatchField::Copies: controls.copiesField->setFocus(); break;
    }
}

void BatchFeedbackOnWindow::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void BatchFeedbackOnWindow::SheetLayoutStarts() { window_.controls().pages->setCurrentIndex(kLayoutPage); }
