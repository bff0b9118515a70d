/*
 * Builds the margin dialog from a fixed table of field positions in dialog units. It seeds values_
 * from the table's page setup and defaults_ from PageSetup::DefaultMargins. ReadFields and
 * WriteFields keep values_ and the seven edits in step. Leaving a field reads every field, clamps
 * the field just left to 0..999 and writes all of them back. Confirm reads the fields once more
 * and changes the table only when every field parses. Enter first moves the focus to 确定, so that
 * the leave check on the current field runs before anything is stored.
 */
#include "SetMarginDlg.h"

#include "DialogPrompts.h"
#include "DialogUnits.h"
#include "UpDownControl.h"
#include "print/DialogInteger.h"
#include "table/model/GridCtrl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// One row per margin. The rectangles are in dialog units, and the two ids become the object names
// of the edit and of its up-down control.
struct FieldLayout {
    CSetMarginDlg::Member member;
    const char16_t* label;
    QRect labelRect;
    int editId;
    QRect editRect;
    int upDownId;
};

// In dialog units, in the order of the dialog's controls (and of Tab).
const FieldLayout kFields[] = {
    {CSetMarginDlg::Top, u"上:", {17, 12, 11, 8}, 1015, {34, 10, 36, 14}, 1022},
    {CSetMarginDlg::Bottom, u"下:", {100, 12, 11, 8}, 1016, {117, 10, 36, 14}, 1004},
    {CSetMarginDlg::Left, u"左:", {17, 34, 11, 8}, 1017, {34, 31, 36, 14}, 1005},
    {CSetMarginDlg::Right, u"右:", {100, 34, 11, 8}, 1018, {117, 31, 36, 14}, 1006},
    {CSetMarginDlg::Header, u"页眉:", {10, 54, 19, 8}, 1019, {34, 51, 36, 14}, 1007},
    {CSetMarginDlg::Footer, u"页脚:", {92, 54, 19, 8}, 1020, {117, 51, 36, 14}, 1008},
    {CSetMarginDlg::Gap, u"表头与表格间隔:", {10, 75, 60, 8}, 1021, {71, 72, 36, 14}, 1009},
};

// The order in which the fields are read and written.
constexpr CSetMarginDlg::Member kExchangeOrder[] = {
    CSetMarginDlg::Bottom, CSetMarginDlg::Left, CSetMarginDlg::Right,  CSetMarginDlg::Top,
    CSetMarginDlg::Footer, CSetMarginDlg::Gap,  CSetMarginDlg::Header,
};

// Serves both as the top of each up-down range and as the clamp bound in FieldLeft.
constexpr int kLargestMargin = 999;

QPushButton* MakeButton(QWidget* parent, const DialogUnits& du, int id, const QString& text, QRect rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // No button is default or auto-default, so none of them takes Enter by itself; keyPressEvent
    // below decides what Enter does.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(du.Rect(rect.x(), rect.y(), rect.width(), rect.height()));
    return button;
}

} // namespace

CSetMarginDlg::CSetMarginDlg(CGridCtrl& table, IPreviewPrompts& prompts, QWidget* parent)
    : FieldCheckingDialog(parent), table_(table), prompts_(prompts)
{
    setObjectName(QStringLiteral("TABRA_IDD_SETMARGIN"));
    setWindowTitle(QStringLiteral("页边距设置(单位: 0.1毫米)"));
    setFont(DialogUnits::DialogFont());
    const DialogUnits du(font());
    setFixedSize(du.Size(174, 126));

    for (const FieldLayout& field : kFields) {
        auto* label = new QLabel(QString::fromUtf16(field.label), this);
        label->setGeometry(
            du.Rect(field.labelRect.x(), field.labelRect.y(), field.labelRect.width(), field.labelRect.height()));
        // The label's box is as narrow as the template's; the text must not be cut.
        label->setMinimumWidth(label->sizeHint().width());
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(field.editId));
        // The up-down control sits inside the edit's right end, as an auto-buddy does.
        const QRect editRect = du.Rect(field.editRect.x(), field.editRect.y(), field.editRect.width(),
                                       field.editRect.height());
        edit->setGeometry(editRect);
        // Hands the edit to the base dialog's leave check, which ends in FieldLeft below.
        CheckOnLeaving(edit);
        auto* upDown = new UpDownControl(edit, this);
        upDown->setObjectName(QString::number(field.upDownId));
        upDown->SetRange(0, kLargestMargin);
        const int upDownWidth = du.X(10);
        // The up-down control is 10 dialog units wide and has the same top and height as the edit.
        upDown->setGeometry(editRect.right() + 1, editRect.y(), upDownWidth, editRect.height());
        // Both arrays are indexed by Member, not by table row, so every later step reaches a field
        // through its Member.
        edits_[field.member] = edit;
        upDowns_[field.member] = upDown;
    }
    defaultsButton_ = MakeButton(this, du, 1025, QStringLiteral("默认值"), {11, 100, 39, 14});
    okButton_ = MakeButton(this, du, 1023, QStringLiteral("确定(&O)"), {77, 100, 39, 14});
    cancelButton_ = MakeButton(this, du, 1024, QStringLiteral("取消(&C)"), {123, 100, 39, 14});
    connect(defaultsButton_, &QPushButton::clicked, this, &CSetMarginDlg::RestoreDefaults);
    connect(okButton_, &QPushButton::clicked, this, &CSetMarginDlg::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(0); });

    // values_ comes from the table; defaults_ is kept apart, so 默认值 changes the fields and never
    // the table.
    const PageSetup& setup = table_.GetPageSetup();
    values_[Header] = setup.HeaderHeight;
    values_[Footer] = setup.FooterHeight;
    values_[Left] = setup.LeftMargin;
    values_[Right] = setup.RightMargin;
    values_[Top] = setup.TopMargin;
    values_[Bottom] = setup.BottomMargin;
    values_[Gap] = setup.HeadingGap;
    // Elements are mapped by position in the order the trailing comment gives; a change to that
    // order must be mirrored in the seven lines below and in Confirm.
    const auto defaults = PageSetup::DefaultMargins(); // header, footer, left, right, top, bottom, gap
    defaults_[Header] = defaults[0];
    defaults_[Footer] = defaults[1];
    defaults_[Left] = defaults[2];
    defaults_[Right] = defaults[3];
    defaults_[Top] = defaults[4];
    defaults_[Bottom] = defaults[5];
    defaults_[Gap] = defaults[6];
    WriteFields();
    // Focus starts in 上, the first field in Tab order.
    edits_[Top]->setFocus(Qt::OtherFocusReason);
}

bool CSetMarginDlg::ReadFields()
{
    // Members read before a refused field keep their new values; the refused field and those after
    // it keep their old ones.
    for (Member member : kExchangeOrder) {
        const std::optional<int> value = ReadDialogInteger(edits_[member]->text());
        if (!value) {
            prompts_.Warn(this, PreviewTexts::NotAnInteger());
            edits_[member]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        values_[member] = *value;
    }
    return true;
}

void CSetMarginDlg::WriteFields()
{
    for (Member member : kExchangeOrder) {
        edits_[member]->setText(QString::number(values_[member]));
        upDowns_[member]->SetPosition(values_[member]);
    }
}

void CSetMarginDlg::FieldLeft(QLineEdit* field)
{
    // A field's position in edits_ gives its Member. An edit that is not one of the seven gives
    // kMemberCount and is ignored.
    const auto member = Member(std::find(edits_.begin(), edits_.end(), field) - edits_.begin());
    if (member >= kMemberCount)
        return;
    // A refusal is recorded for keyPressEvent. Whatever was refused, the field just left is then
    // clamped; for example, 1200 typed into 上 reads as 1200, is stored as 999 and is shown as 999.
    lastLeaveRefused_ = !ReadFields();
    values_[member] = std::clamp(values_[member], 0, kLargestMargin);
    // Every field is rewritten from values_, so a text that was refused is replaced by that
    // field's last stored value.
    WriteFields();
}

void CSetMarginDlg::RestoreDefaults()
{
    // Only the fields change; the table keeps its margins until Confirm.
    values_ = defaults_;
    WriteFields();
}

void CSetMarginDlg::Confirm()
{
    // An unreadable field keeps the dialog open; ReadFields has already warned and moved the focus
    // to it.
    if (!ReadFields())
        return;
    // The whole setup is copied and only its margins are replaced, so the table's other page
    // settings survive.
    PageSetup setup = table_.GetPageSetup();
    setup.SetMargins(
        {values_[Header], values_[Footer], values_[Left], values_[Right], values_[Top], values_[Bottom], values_[Gap]});
    table_.SetPageSetup(setup);
    // This is the only path that accepts; every other way out of the dialog ends with done(0).
    done(QDialog::Accepted);
}

void CSetMarginDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: done(0); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button gets the click, so Enter on 默认值 restores the defaults instead of
        // confirming.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        // Leaving the field reads and clamps it before the values are stored. A text
        // refused on the way keeps the dialog open: the operator has just been told.
        lastLeaveRefused_ = false;
        okButton_->setFocus(Qt::OtherFocusReason);
        if (!lastLeaveRefused_)
            Confirm();
        return;
    // All other keys go to QDialog.
    default: QDialog::keyPressEvent(event);
    }
}
