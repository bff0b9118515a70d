#pragma once
#include "SettingsContext.h"
#include "SettingsPage.h"
#include "settings/VerifyChoice.h"

class QCheckBox;

// The page 校验: whether our own output is read back. 标签 reads every label picture after
// 生成条形码 and says which labels' bars do not read as their text (on by default);
// 打印前 reads every drawn page before a print job is sent and stops a job whose page does
// not carry its labels (off by default: it draws every page once more).
class VerifySettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit VerifySettingsPage(const SettingsContext& context, QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("校验"); }
    void Load() override;
    bool Check() override { return true; }
    bool Store() override;

    QCheckBox* labelsBox() const { return labels_; }
    QCheckBox* pagesBox() const { return pages_; }
    // What 确定 would store now.
    VerifyChoice choice() const;

private:
    SettingsContext context_;
    VerifyChoiceStore store_;
    VerifyChoice stored_;
    QCheckBox* labels_ = nullptr;
    QCheckBox* pages_ = nullptr;
};
