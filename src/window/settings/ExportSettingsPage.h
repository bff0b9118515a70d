#pragma once
#include "SettingsContext.h"
#include "SettingsPage.h"
#include "settings/ExportChoice.h"

#include <array>

class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// The page 导出: how 导出 writes the labels of a run into the folder barcode. BMP by number
// is the export as it always was and the default; PNG keeps the same pixels in a file other
// programs take; SVG and PDF draw the bars and the caption as shapes, a module 模块宽度
// millimetres wide, for programs that scale them. 文件名 names each file by its number or
// after its label's text.
class ExportSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    static constexpr int kFormatCount = 4;
    static constexpr int kNamesCount = 2;

    explicit ExportSettingsPage(const SettingsContext& context, QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("导出"); }
    void Load() override;
    bool Check() override { return true; }
    bool Store() override;

    QRadioButton* formatButton(ExportFormat format) const { return formats_[size_t(format)]; }
    QRadioButton* namesButton(ExportNames names) const { return names_[size_t(names)]; }
    QDoubleSpinBox* moduleField() const { return module_; }
    QLabel* exampleLabel() const { return example_; }

    // What 确定 would store now.
    ExportChoice choice() const;

private:
    void ShowChoice();

    SettingsContext context_;
    ExportChoiceStore store_;
    ExportChoice stored_;

    std::array<QRadioButton*, kFormatCount> formats_{};
    std::array<QRadioButton*, kNamesCount> names_{};
    QDoubleSpinBox* module_ = nullptr;
    QLabel* moduleCaption_ = nullptr;
    QLabel* example_ = nullptr;
};
