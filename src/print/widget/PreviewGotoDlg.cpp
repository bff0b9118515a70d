/*
 * Asks for a page number in a line edit with an up-down control. The text is read and corrected
 * when the field loses the focus and again on Confirm. ReadEdit warns about text that is not an
 * integer or is outside 1..9999. ClampAndWrite then forces enteredPage_ into 1..page count and
 * writes it back to the field. Confirm accepts only a page other than the current one, and
 * AskPreviewPage turns that into the page to show.
 */
#include "PreviewGotoDlg.h"

#include "DialogPrompts.h"
#include "DialogUnits.h"
#include "UpDownControl.h"
#include "print/DialogInteger.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kHighestPageNumber = 9999;

} // namespace

CPreviewGotoDlg::CPreviewGotoDlg(int pageCount, int currentPage, IPreviewPrompts& prompts, QWidget* parent)
    : FieldCheckingDialog(parent), prompts_(prompts), pageCount_(pageCount), currentPage_(currentPage),
      enteredPage_(currentPage)
{
    setObjectName(QStringLiteral("TABRA_IDD_PREVIEW_GOTO"));
    setWindowTitle(QStringLiteral("页面跳转"));
    setFont(DialogUnits::DialogFont());
    const DialogUnits du(font());
    // Fixed size in dialog units, scaled by the dialog's font.
    setFixedSize(du.Size(163, 78));

    auto* label = new QLabel(QStringLiteral("请输入欲跳转到页号:"), this);
    label->setObjectName(QStringLiteral("1000"));
    label->setGeometry(du.Rect(13, 19, 75, 8));
    label->setMinimumWidth(label->sizeHint().width());
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("1001"));
    edit_->setGeometry(du.Rect(93, 16, 40, 14));
    CheckOnLeaving(edit_);
    upDown_ = new UpDownControl(edit_, this);
    upDown_->setObjectName(QStringLiteral("1003"));
    upDown_->setGeometry(du.Rect(134, 16, 10, 14));
    okButton_ = new QPushButton(QStringLiteral("确定(&O)"), this);
    okButton_->setObjectName(QStringLiteral("1004"));
    okButton_->setGeometry(du.Rect(56, 50, 39, 14));
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("1005"));
    cancel->setGeometry(du.Rect(104, 50, 39, 14));
    for (QPushButton* button : {okButton_, cancel}) {
        // No button is a default, so Return and Enter always reach keyPressEvent, which decides
        // what they do.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(okButton_, &QPushButton::clicked, this, &CPreviewGotoDlg::Confirm);
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });

    // The up-down control carries 16-bit values, like the page numbers it offers.
    upDown_->SetRange(1, std::clamp(pageCount_, 1, 32767));
    upDown_->SetPosition(currentPage_);
    edit_->setText(QString::number(enteredPage_));
    edit_->setFocus(Qt::OtherFocusReason);
}

void CPreviewGotoDlg::ReadEdit()
{
    const std::optional<int> value = ReadDialogInteger(edit_->text());
    // On text that is not an integer, enteredPage_ keeps its previous value, and the field is
    // corrected back to it below.
    if (!value) {
        prompts_.Warn(this, PreviewTexts::NotAnInteger());
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    enteredPage_ = *value;
    // An out-of-range value is kept after the warning; ClampAndWrite then corrects it. For
    // example, 12000 with 40 pages is warned about and becomes 40.
    if (enteredPage_ < 1 || enteredPage_ > kHighestPageNumber) {
        prompts_.Warn(this, PreviewTexts::PageOutOfRange());
        edit_->setFocus(Qt::OtherFocusReason);
    }
}

void CPreviewGotoDlg::ClampAndWrite()
{
    // The upper bound is applied first, so a page count of 0 gives 0 and the next check turns it
    // into 1.
    if (enteredPage_ > pageCount_)
        enteredPage_ = pageCount_;
    if (enteredPage_ <= 0)
        enteredPage_ = 1;
    edit_->setText(QString::number(enteredPage_));
}

void CPreviewGotoDlg::Confirm()
{
    // Inside Reading, so the warning box and the refocusing do not count as leaving the field and
    // read it a second time.
    Reading([this] {
        ReadEdit();
        ClampAndWrite();
    });
    if (enteredPage_ == currentPage_) {
        // The same page ends the dialog as rejected, so AskPreviewPage returns nothing.
        done(0);
        return;
    }
    resultPage_ = enteredPage_;
    done(QDialog::Accepted);
}

void CPreviewGotoDlg::FieldLeft(QLineEdit*)
{
    ReadEdit();
    ClampAndWrite();
}

void CPreviewGotoDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: done(0); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a focused button other than OK (that is, Cancel) clicks that button instead of
        // confirming.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button != okButton_) {
            button->click();
            return;
        }
        Confirm();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

std::optional<int> AskPreviewPage(int pageCount, int currentPage, IPreviewPrompts& prompts, QWidget* parent)
{
    CPreviewGotoDlg dialog(pageCount, currentPage, prompts, parent);
    // Anything but Accepted means no page change; Accepted is reached only through Confirm with a
    // different page.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ResultPage();
}
