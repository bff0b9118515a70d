/*
 * Builds the 条码 settings page and moves LabelOptions between it and the settings file. Show writes
 * a LabelOptions into the check boxes and combo boxes, and options() reads them back; the combo
 * items carry the option values as item data, so the two directions match. Load reads store_ into
 * stored_ before showing it. Store hands stored_ and the current options to StoreIfChanged. Check
 * always passes, because no control here can hold a bad value.
 */
#include "BarcodeSettingsPage.h"

#include "SettingsPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Creates a check box owned by parent and gives it an object name, so it can be looked up by name.
QCheckBox* NamedCheckBox(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

BarcodeSettingsPage::BarcodeSettingsPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context), store_(context.settingsFile),
      checkCharacter_(NamedCheckBox(QStringLiteral("校验位(模43)"), QStringLiteral("复选框_校验位"), this)),
      showCheckCharacter_(NamedCheckBox(QStringLiteral("显示校验位"), QStringLiteral("复选框_显示校验位"), this)),
      fullAscii_(NamedCheckBox(QStringLiteral("全ASCII(小写字母和标点)"), QStringLiteral("复选框_全ASCII"), this)),
      ratio_(new QComboBox(this)), quietZone_(new QComboBox(this)),
      keepWidth_(NamedCheckBox(QStringLiteral("保留位数(0009 之后是 0010)"), QStringLiteral("复选框_保留位数"), this))
{
    setObjectName(QStringLiteral("设置页_条码"));
    ratio_->setObjectName(QStringLiteral("组合框_宽窄比"));
    // Item data is the enum's int, which Show finds with findData and options() turns back into a
    // BarRatio.
    for (const BarRatio ratio : {BarRatio::Two, BarRatio::TwoAndAHalf, BarRatio::Three})
        ratio_->addItem(RatioText(ratio), QVariant::fromValue(int(ratio)));
    quietZone_->setObjectName(QStringLiteral("组合框_静区"));
    for (const int modules : {LabelOptions::kNarrowQuietZone, LabelOptions::kStandardQuietZone})
        quietZone_->addItem(QStringLiteral("%1 个模块").arg(modules), modules);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(checkCharacter_);
    auto* indented = new QVBoxLayout;
    // The 24-pixel left margin sets 显示校验位 under 校验位, the box it depends on.
    indented->setContentsMargins(24, 0, 0, 0);
    indented->addWidget(showCheckCharacter_);
    layout->addLayout(indented);
    layout->addWidget(SettingsNote(QStringLiteral("扫描器或客户系统要求校验位时勾选;条码末尾多一个字符。"), this));
    layout->addWidget(fullAscii_);
    layout->addWidget(
        SettingsNote(QStringLiteral("每个 ASCII 字符用标准的双字符编码(“a”为“+A”);扫描器须开启全ASCII。"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("宽窄比:"), ratio_);
    form->addRow(QStringLiteral("静区:"), quietZone_);
    layout->addLayout(form);
    layout->addWidget(SettingsNote(QStringLiteral("标准(ISO/IEC 16388)要求静区至少 10 个模块,宽窄比 2.0~3.0。"
                                                  "默认的 2 和 3 个模块与以前的标签相同。"),
                                   this));
    layout->addWidget(keepWidth_);
    layout->addStretch(1);

    // Unchecking 校验位 only disables 显示校验位 and leaves its tick in place; options() drops that tick,
    // so it is never stored without 校验位.
    connect(checkCharacter_, &QCheckBox::toggled, showCheckCharacter_, &QWidget::setEnabled);
    // stored_ is still default-constructed here, so the page opens on the defaults until Load
    // runs.
    Show(stored_);
}

void BarcodeSettingsPage::Show(const LabelOptions& options)
{
    checkCharacter_->setChecked(options.checkCharacter);
    showCheckCharacter_->setChecked(options.checkCharacter && options.showCheckCharacter);
    showCheckCharacter_->setEnabled(options.checkCharacter);
    fullAscii_->setChecked(options.fullAscii);
    ratio_->setCurrentIndex(ratio_->findData(int(options.ratio)));
    // findData returns -1 for a value not in the list, which leaves the combo box with no current
    // item.
    quietZone_->setCurrentIndex(quietZone_->findData(options.quietZone));
    keepWidth_->setChecked(options.keepWidth);
}

void BarcodeSettingsPage::Load()
{
    // Reading stored_ afresh makes Store compare against what the file holds now.
    stored_ = store_.Load();
    Show(stored_);
}

LabelOptions BarcodeSettingsPage::options() const
{
    LabelOptions options;
    options.checkCharacter = checkCharacter_->isChecked();
    // A caption cannot show a check character the symbol does not carry.
    options.showCheckCharacter = options.checkCharacter && showCheckCharacter_->isChecked();
    options.fullAscii = fullAscii_->isChecked();
    options.ratio = BarRatio(ratio_->currentData().toInt());
    options.quietZone = quietZone_->currentData().toInt();
    options.keepWidth = keepWidth_->isChecked();
    return options;
}

bool BarcodeSettingsPage::Store()
{
    const LabelOptions now = options();
    return StoreIfChanged(context_, store_, stored_, now, QStringLiteral("条码"));
}
