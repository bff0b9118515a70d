/*
 * Builds the 导出 settings page from two radio groups for format and file naming, a module width
 * field and a label that spells out where files go and how they are named. In each group a
 * button's id equals its index, which is the ExportFormat or ExportNames value, so choice() and
 * Load convert between buttons and enums by position. ShowChoice rebuilds the example and enables
 * the width field whenever a choice changes. Load copies stored_ into the controls, and Store
 * compares the current choice with stored_ through StoreIfChanged.
 */
#include "ExportSettingsPage.h"

#include "SettingsPageParts.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Object name, caption and tooltip of one radio button, as UTF-8 text read with QString::fromUtf8.
struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* tooltip;
};

// In the order of ExportFormat and ExportNames.
const ButtonDesign kFormats[ExportSettingsPage::kFormatCount] = {
    {"单选框_BMP", "BMP 位图(与以往相同)", "24 位位图,文件名 1.jpg、2.jpg……,与以往的导出完全相同"},
    {"单选框_PNG", "PNG 图片", "与位图相同的像素,无损压缩,文件小得多,各种软件都能打开"},
    {"单选框_SVG", "SVG 矢量图", "条和空是矢量图形,文字是文本;放大缩小都清晰,适合排版和设计软件"},
    {"单选框_PDF", "PDF 矢量文件", "每个标签一页,页面与标签一样大;条和空是矢量图形,适合印刷厂"},
};
// Entry 0, 按编号, is the one the constructor checks before Load.
const ButtonDesign kNames[ExportSettingsPage::kNamesCount] = {
    {"单选框_按编号", "按编号(1、2、3……)", "按标签的顺序编号"},
    {"单选框_按条码文字", "按条码文字", "用每个标签的条码文字作文件名;同一文字的第二个标签加“-2”,依此类推"},
};

// The example's symbol: quiet zones of 3, start, stop and five characters of 13 modules.
constexpr int kA0001Modules = 3 + 13 + 5 * 13 + 12 + 3;

} // namespace

ExportSettingsPage::ExportSettingsPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context), store_(context.settingsFile)
{
    setObjectName(QStringLiteral("设置页_导出"));

    auto* formatGroup = new QButtonGroup(this);
    auto* formatColumn = new QVBoxLayout;
    // The group id is the loop index, and formats_ keeps the same index, so formatButton(format)
    // is formats_[format].
    for (int i = 0; i < kFormatCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kFormats[i].caption), this);
        button->setObjectName(QString::fromUtf8(kFormats[i].name));
        button->setToolTip(QString::fromUtf8(kFormats[i].tooltip));
        formatGroup->addButton(button, i);
        formatColumn->addWidget(button);
        formats_[size_t(i)] = button;
    }
    auto* namesGroup = new QButtonGroup(this);
    auto* namesColumn = new QVBoxLayout;
    for (int i = 0; i < kNamesCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kNames[i].caption), this);
        button->setObjectName(QString::fromUtf8(kNames[i].name));
        button->setToolTip(QString::fromUtf8(kNames[i].tooltip));
        namesGroup->addButton(button, i);
        namesColumn->addWidget(button);
        names_[size_t(i)] = button;
    }

    module_ = new QDoubleSpinBox(this);
    module_->setObjectName(QStringLiteral("编辑框_模块宽度"));
    module_->setDecimals(3);
    module_->setRange(ExportChoice::kMinimumModuleMm, ExportChoice::kMaximumModuleMm);
    module_->setSingleStep(0.01);
    module_->setSuffix(QStringLiteral(" 毫米"));
    module_->setMinimumWidth(110);
    module_->setToolTip(QStringLiteral("最窄的条的宽度。0.33 毫米适合大多数扫描器;打印机越粗糙,这个值应越大"));
    moduleCaption_ = new QLabel(QStringLiteral("模块宽度:"), this);
    moduleCaption_->setBuddy(module_);
    auto* moduleRow = new QHBoxLayout;
    moduleRow->addWidget(moduleCaption_);
    moduleRow->addWidget(module_);
    moduleRow->addStretch(1);

    example_ = new QLabel(this);
    example_->setObjectName(QStringLiteral("标签_导出说明"));
    example_->setWordWrap(true);
    example_->setTextFormat(Qt::PlainText);
    example_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    example_->setStyleSheet(SettingsNoteStyle());

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("格式:"), this), 0, 0, Qt::AlignTop);
    grid->addLayout(formatColumn, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("矢量尺寸:"), this), 1, 0, Qt::AlignTop);
    grid->addLayout(moduleRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("文件名:"), this), 2, 0, Qt::AlignTop);
    grid->addLayout(namesColumn, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(example_);
    layout->addStretch(1);

    // Checking the first button of each group before any Load gives choice() a checked button to
    // read from the start.
    formats_[0]->setChecked(true);
    names_[0]->setChecked(true);
    module_->setValue(ExportChoice::kDefaultModuleMm);
    // idToggled fires for the button turning off as well as for the one turning on; reacting only
    // to checked runs ShowChoice once per switch.
    connect(formatGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ShowChoice();
    });
    connect(namesGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ShowChoice();
    });
    connect(module_, &QDoubleSpinBox::valueChanged, this, &ExportSettingsPage::ShowChoice);
    ShowChoice();
}

ExportChoice ExportSettingsPage::choice() const
{
    ExportChoice choice;
    // A QButtonGroup is exclusive by default, so at most one button sets the format; with none
    // checked, the ExportChoice default stays.
    for (int i = 0; i < kFormatCount; ++i)
        if (formats_[size_t(i)]->isChecked())
            choice.format = ExportFormat(i);
    for (int i = 0; i < kNamesCount; ++i)
        if (names_[size_t(i)]->isChecked())
            choice.names = ExportNames(i);
    // Kept as the operator sees it: 0.330, not the nearest binary fraction's long tail.
    choice.moduleMm = ModuleMmFromText(ModuleMmText(module_->value())).value_or(ExportChoice::kDefaultModuleMm);
    return choice;
}

void ExportSettingsPage::Load()
{
    stored_ = store_.Load();
    // The stored enums index the button arrays directly, so they must lie within the counts;
    // checking one button unchecks the rest of its exclusive group.
    formats_[size_t(stored_.format)]->setChecked(true);
    names_[size_t(stored_.names)]->setChecked(true);
    module_->setValue(stored_.moduleMm);
    // This call is needed even though the setters above signal their changes, because values equal
    // to the current ones emit nothing.
    ShowChoice();
}

bool ExportSettingsPage::Store()
{
    ExportChoice now = choice();
    // The width only matters to the vector formats; kept as stored for the others, so that
    // trying PNG does not lose it.
    if (!now.IsVector())
        now.moduleMm = stored_.moduleMm;
    // Example: stored SVG at 0.400 mm; the operator sets 0.500, then picks PNG, and 0.400 is
    // stored with PNG.
    return StoreIfChanged(context_, store_, stored_, now, QStringLiteral("导出"));
}

void ExportSettingsPage::ShowChoice()
{
    const ExportChoice now = choice();
    // The field is greyed out, together with its caption, unless IsVector() holds.
    module_->setEnabled(now.IsVector());
    moduleCaption_->setEnabled(now.IsVector());
    // By text, the example shows two labels that share the text A0001, the second with the suffix
    // -2.
    const QString first = now.names == ExportNames::Number ? QStringLiteral("1") : QStringLiteral("A0001");
    const QString second = now.names == ExportNames::Number ? QStringLiteral("2") : QStringLiteral("A0001-2");
    // BMP by number names the files with .jpg, as the BMP tooltip says, while BMP by text uses
    // .bmp; the other formats take ExportFormatName.
    const QString extension = now.format == ExportFormat::Bmp
                                  ? (now.names == ExportNames::Number ? QStringLiteral(".jpg") : QStringLiteral(".bmp"))
                                  : u'.' + ExportFormatName(now.format);
    QString text =
        QStringLiteral("导出的文件放在程序目录的 barcode 文件夹中,例如 %1%3、%2%3……").arg(first, second, extension);
    if (now.names == ExportNames::Text)
        text += QStringLiteral("\n文件名中字母、数字、“-”、“_”和“.”以外的字符都换成“_”,"
                               "不会写到 barcode 文件夹以外;只有大小写不同的文字也算同名。");
    if (now.IsVector())
        text += QStringLiteral("\n模块宽度 %1 毫米时,标签“A0001”宽 %2 毫米。")
                    .arg(ModuleMmText(now.moduleMm))
                    .arg(QString::number(now.moduleMm * kA0001Modules, 'f', 1));
    example_->setText(text);
}
