#pragma once
#include "SettingsContext.h"
#include "SettingsPage.h"
#include "settings/LabelOptions.h"

class QCheckBox;
class QComboBox;

// The page 条码: how every label's symbol is made and how serials count (LabelOptions).
// 显示校验位 is offered only with 校验位. The defaults make the labels of earlier versions.
class BarcodeSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit BarcodeSettingsPage(const SettingsContext& context, QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("条码"); }
    void Load() override;
    bool Check() override { return true; }
    bool Store() override;

    // What 确定 would store now.
    LabelOptions options() const;

    QCheckBox* checkCharacterBox() const { return checkCharacter_; }
    QCheckBox* showCheckCharacterBox() const { return showCheckCharacter_; }
    QCheckBox* fullAsciiBox() const { return fullAscii_; }
    QComboBox* ratioBox() const { return ratio_; }
    QComboBox* quietZoneBox() const { return quietZone_; }
    QCheckBox* keepWidthBox() const { return keepWidth_; }

private:
    void Show(const LabelOptions& options);

    SettingsContext context_;
    LabelOptionsStore store_;
    LabelOptions stored_;
    QCheckBox* checkCharacter_;
    QCheckBox* showCheckCharacter_;
    QCheckBox* fullAscii_;
    QComboBox* ratio_;
    QComboBox* quietZone_;
    QCheckBox* keepWidth_;
};
