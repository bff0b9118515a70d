#pragma once
#include "FieldCheckingDialog.h"

#include <array>

class CGridCtrl;
class IPreviewPrompts;
class QLineEdit;
class QPushButton;
class UpDownControl;

// Edits the seven margins of a table's page setup, in tenths of a millimetre. The table
// changes only on 确定, all seven at once; 取消, Esc and the close box leave it alone.
// Values are kept within 0..999 as a field is left.
class CSetMarginDlg : public FieldCheckingDialog {
    Q_OBJECT
public:
    enum Member { Top, Bottom, Left, Right, Header, Footer, Gap, kMemberCount };

    CSetMarginDlg(CGridCtrl& table, IPreviewPrompts& prompts, QWidget* parent = nullptr);

    int Value(Member member) const { return values_[member]; }
    QLineEdit* Edit(Member member) const { return edits_[member]; }

    // 默认值: the margins a new table starts with, into the fields only.
    void RestoreDefaults();
    // 确定 and Enter.
    void Confirm();

protected:
    void FieldLeft(QLineEdit* field) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads every field into its member, stopping at the first refused one; false then.
    bool ReadFields();
    void WriteFields();

    CGridCtrl& table_;
    IPreviewPrompts& prompts_;
    std::array<int, kMemberCount> values_{};
    std::array<int, kMemberCount> defaults_{};
    std::array<QLineEdit*, kMemberCount> edits_{};
    std::array<UpDownControl*, kMemberCount> upDowns_{};
    QPushButton* defaultsButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool lastLeaveRefused_ = false;
};
