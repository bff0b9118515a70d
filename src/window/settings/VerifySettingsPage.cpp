/*
 * Shows two check boxes, each followed by its explanatory note. Load reads the stored choice into
 * the boxes and keeps it in stored_. Store passes that kept choice and the boxes' current state to
 * StoreIfChanged under the page title.
 */
#include "VerifySettingsPage.h"

#include "SettingsPageParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

VerifySettingsPage::VerifySettingsPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context), store_(context.settingsFile)
{
    // Fixed object names let the page and its boxes be found with findChild.
    setObjectName(QStringLiteral("设置页_校验"));

    labels_ = new QCheckBox(QStringLiteral("生成条形码后校验每张标签"), this);
    labels_->setObjectName(QStringLiteral("复选框_标签校验"));
    pages_ = new QCheckBox(QStringLiteral("打印前校验每一页"), this);
    pages_->setObjectName(QStringLiteral("复选框_打印前校验"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labels_);
    layout->addWidget(SettingsNote(QStringLiteral("读回每张标签的条码,与它的文字比较;条码与文字不符(小写字母、汉字、"
                                                  "条码没有的符号、空文字)时列出是哪几行。标签照样生成,由您决定。"),
                                   this));
    layout->addWidget(pages_);
    layout->addWidget(
        SettingsNote(QStringLiteral("打印前按打印机的分辨率把每一页再画一遍并读回全部条码,与该页应有的标签"
                                    "逐个比较;有一页不符就不发送打印任务。页数多时打印会慢一些。"),
                     this));
    // The stretch takes up the spare height, so the boxes and notes stay at the top.
    layout->addStretch(1);
}

// Read live from the boxes, in the order labels then pages, as Load assigns them.
VerifyChoice VerifySettingsPage::choice() const { return {labels_->isChecked(), pages_->isChecked()}; }

void VerifySettingsPage::Load()
{
    // Kept for Store, which compares the current choice against it.
    stored_ = store_.Load();
    labels_->setChecked(stored_.labels);
    pages_->setChecked(stored_.pages);
}

bool VerifySettingsPage::Store()
{
    const VerifyChoice now = choice();
    return StoreIfChanged(context_, store_, stored_, now, QStringLiteral("校验"));
}
