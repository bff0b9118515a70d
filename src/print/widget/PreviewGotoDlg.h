#pragma once
#include "FieldCheckingDialog.h"

#include <optional>

class IPreviewPrompts;
class QLineEdit;
class QPushButton;
class UpDownControl;

// Asks for the page to show, 1..page count. Confirming the page already shown closes it
// like 取消: the preview has nothing to redraw.
class CPreviewGotoDlg : public FieldCheckingDialog {
    Q_OBJECT
public:
    CPreviewGotoDlg(int pageCount, int currentPage, IPreviewPrompts& prompts, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }
    // The page chosen; 1 until the dialog is confirmed with a different page.
    int ResultPage() const { return resultPage_; }
    // 确定 and Enter.
    void Confirm();

protected:
    void FieldLeft(QLineEdit* field) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadEdit();
    void ClampAndWrite();

    IPreviewPrompts& prompts_;
    int pageCount_;
    int currentPage_;
    int enteredPage_;
    int resultPage_ = 1;
    QLineEdit* edit_ = nullptr;
    UpDownControl* upDown_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// Runs the dialog; the page to go to, or nothing when nothing changes.
std::optional<int> AskPreviewPage(int pageCount, int currentPage, IPreviewPrompts& prompts, QWidget* parent);
