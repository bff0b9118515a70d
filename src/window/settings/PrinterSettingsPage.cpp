/*
 * Builds the 打印机 settings page from a list of print queues with one PDF entry last, plus four
 * CalibrationField rows for the printer picked in that list. Load reads every listed printer's
 * calibration into both stored_ and edited_. FieldEdited copies the fields into edited_ for the
 * shown printer, and PrinterChosen shows another printer's edited values, so edits to several
 * printers live side by side until 确定. Check refuses a field whose text is out of range, and Store
 * writes only the printers whose edited values differ from stored_. 打印校准页 prints with the field
 * values before anything is stored.
 */
#include "PrinterSettingsPage.h"

#include "CalibrationField.h"
#include "SettingsPageParts.h"
#include "print/CalibrationPage.h"
#include "print/CurrentPrinter.h"
#include "print/PrintOutcome.h"
#include "print/PrinterPlatform.h"
#include "window/widgets/UiPrompts.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using C = PrinterCalibration;

const QString kPdfFilter = QStringLiteral("PDF 文件(*.pdf)|*.pdf");

// lowest and highest are in tenths, as CalibrationField takes them and as FormatTenths shows them
// in the refusal message.
struct FieldDesign {
    const char* name;      // objectName
    const char* caption;   // the label before it
    const char* unit;      // the label after it
    const char* direction; // what a larger value does
    const char* tooltip;
    int lowest;
    int highest;
};

// The row order must match kOffsetX, kOffsetY, kScaleX and kScaleY, which FieldValues uses as
// indices, and the order of values in ShowValues.
const FieldDesign kFields[PrinterSettingsPage::kFieldCount] = {
    {"编辑框_X偏移", "X 偏移", "毫米", "正数向右", "整页向右移动的距离,负数向左;-50.0 至 50.0 毫米", -C::kOffsetLimit,
     C::kOffsetLimit},
    {"编辑框_Y偏移", "Y 偏移", "毫米", "正数向下", "整页向下移动的距离,负数向上;-50.0 至 50.0 毫米", -C::kOffsetLimit,
     C::kOffsetLimit},
    {"编辑框_X缩放", "X 缩放", "%", "横向", "整页横向的大小,100.0 为原大小;90.0 至 110.0", C::kScaleLowest,
     C::kScaleHighest},
    {"编辑框_Y缩放", "Y 缩放", "%", "纵向", "整页纵向的大小,100.0 为原大小;90.0 至 110.0", C::kScaleLowest,
     C::kScaleHighest},
};

// Queue names are Latin letters, digits and underscores. The window's 宋体 draws no
// underscore at its size, and "Office_Laser" would read as "Office Laser", a name CUPS
// does not know; the names get a face that shows them as they are.
const char kPrinterNameStyle[] = "font-family: \"Liberation Sans\"; font-size: 9pt;";

const char kExplanation[] = "偏移和缩放从纸张左上角量起,作用于这台打印机打印的每一页(也包括预览)。"
                            "先打印校准页,按页上的说明量出十字的位置,算出新的值填入,再打印一张核对。"
                            "按确定保存所有打印机的更改,按取消则一项也不保存。";

// Adds .pdf unless the name already ends in it, in any case: "calib" becomes "calib.pdf", while
// "A.PDF" stays as it is.
QString WithPdfExtension(const QString& file)
{
    return file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf");
}

} // namespace

PrinterSettingsPage::PrinterSettingsPage(const SettingsContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context), store_(context.settingsFile)
{
    setObjectName(QStringLiteral("设置页_打印机"));

    printers_ = new QListWidget(this);
    printers_->setObjectName(QStringLiteral("列表_打印机"));
    printers_->setFixedWidth(150);
    printers_->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(QLatin1String(kPrinterNameStyle)));
    printers_->setToolTip(QStringLiteral("每台打印机(CUPS 队列)和 PDF 文件各有自己的校准"));

    auto* fields = new QGridLayout;
    // Only the last column stretches, so caption, field, unit and direction keep their natural
    // widths.
    fields->setColumnStretch(4, 1);
    fields->addWidget(new QLabel(QStringLiteral("打印机:"), this), 0, 0);
    printerName_ = new QLabel(this);
    printerName_->setObjectName(QStringLiteral("标签_打印机名"));
    printerName_->setTextFormat(Qt::PlainText);
    printerName_->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(QLatin1String(kPrinterNameStyle)));
    fields->addWidget(printerName_, 0, 1, 1, 4);
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldDesign& design = kFields[i];
        auto* field = new CalibrationField(design.lowest, design.highest, this);
        field->setObjectName(QString::fromUtf8(design.name));
        field->setToolTip(QString::fromUtf8(design.tooltip));
        field->setMinimumWidth(80);
        auto* caption = new QLabel(QString::fromUtf8(design.caption), this);
        caption->setBuddy(field);
        fields->addWidget(caption, i + 1, 0);
        fields->addWidget(field, i + 1, 1);
        fields->addWidget(new QLabel(QString::fromUtf8(design.unit), this), i + 1, 2);
        auto* direction = new QLabel(QString::fromUtf8(design.direction), this);
        direction->setStyleSheet(SettingsNoteStyle());
        fields->addWidget(direction, i + 1, 3);
        // Every value change copies all four fields into edited_ for the shown printer, not only
        // the field that changed.
        connect(field, &QDoubleSpinBox::valueChanged, this, &PrinterSettingsPage::FieldEdited);
        fields_[size_t(i)] = field;
    }

    defaults_ = new QPushButton(QStringLiteral("恢复默认"), this);
    defaults_->setObjectName(QStringLiteral("按钮_恢复默认"));
    defaults_->setToolTip(QStringLiteral("偏移 0.0、0.0 毫米,缩放 100.0%、100.0%"));
    calibrationPage_ = new QPushButton(QStringLiteral("打印校准页"), this);
    calibrationPage_->setObjectName(QStringLiteral("按钮_打印校准页"));
    calibrationPage_->setToolTip(QStringLiteral("按框中的值在这台打印机上打印一张校准页"));
    connect(defaults_, &QPushButton::clicked, this, &PrinterSettingsPage::RestoreDefaults);
    connect(calibrationPage_, &QPushButton::clicked, this, &PrinterSettingsPage::PrintCalibrationPage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults_);
    buttons->addWidget(calibrationPage_);
    buttons->addStretch(1);

    auto* explanation = new QLabel(QString::fromUtf8(kExplanation), this);
    explanation->setObjectName(QStringLiteral("标签_校准说明"));
    explanation->setWordWrap(true);
    explanation->setStyleSheet(SettingsNoteStyle());

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addSpacing(6);
    right->addLayout(buttons);
    right->addSpacing(6);
    right->addWidget(explanation);
    right->addStretch(1);

    auto* left = new QVBoxLayout;
    auto* listCaption = new QLabel(QStringLiteral("选择打印机:"), this);
    listCaption->setBuddy(printers_);
    left->addWidget(listCaption);
    left->addWidget(printers_, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addSpacing(8);
    layout->addLayout(right, 1);

    // Row changes drive PrinterChosen; Load blocks this while it refills the list and then calls
    // PrinterChosen itself.
    connect(printers_, &QListWidget::currentRowChanged, this, &PrinterSettingsPage::PrinterChosen);
}

void PrinterSettingsPage::Load()
{
    QStringList names = context_.printers.QueueNames();
    // A queue that happens to be called "PDF" shares the PDF files' calibration: the
    // settings file knows printers by name only.
    names.removeAll(CalibrationStore::PdfPrinterName());
    // With removeAll before it, the PDF entry appears exactly once and is always last.
    names.append(CalibrationStore::PdfPrinterName());

    stored_.clear();
    edited_.clear();
    for (const QString& name : names)
        stored_[name] = edited_[name] = store_.For(name);

    // The printer the operator prints on opens first: the current one, else the system's
    // default.
    QString preferred;
    if (context_.currentPrinter.printer)
        preferred = context_.currentPrinter.printer->CalibrationName();
    // Falls back to the system default when the current printer's calibration name is not in the
    // list, and also when there is no current printer.
    if (!names.contains(preferred)) {
        const std::shared_ptr<PrinterDevice> system = context_.printers.DefaultPrinter();
        preferred = system ? system->CalibrationName() : QString();
    }

    // Signals are blocked while the list is refilled, so PrinterChosen does not run for passing
    // rows; shownRow_ is reset to -1 so that the explicit call below is not skipped as the same
    // row.
    const QSignalBlocker blocker(printers_);
    printers_->clear();
    printers_->addItems(names);
    shown_.clear();
    shownRow_ = -1;
    // indexOf gives -1 when neither preferred printer is listed, so the first row is shown.
    const int row = std::max(0, int(names.indexOf(preferred)));
    printers_->setCurrentRow(row);
    PrinterChosen(row);
}

void PrinterSettingsPage::PrinterChosen(int row)
{
    // Choosing the row already shown returns at once; otherwise the fields would be refilled from
    // edited_ and the text being typed would be lost.
    if (row == shownRow_ || row < 0 || row >= printers_->count())
        return;
    // A refused text would be lost with the switch; the operator corrects it first. The
    // list is still in the click that chose the row and would select it again after any
    // change made now, so the row goes back, and the message comes, once the click is over.
    if (shownRow_ >= 0 && RefusedField() >= 0) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                {
                    const QSignalBlocker blocker(printers_);
                    // The blocker stops the row set back here from coming into PrinterChosen
                    // again.
                    printers_->setCurrentRow(shownRow_);
                }
                FieldsHoldValues();
            },
            Qt::QueuedConnection);
        return;
    }
    shownRow_ = row;
    // shown_ takes the queue name from the list item, and the label shows the PDF entry as PDF 文件.
    shown_ = printers_->item(row)->text();
    printerName_->setText(shown_ == CalibrationStore::PdfPrinterName() ? QStringLiteral("PDF 文件") : shown_);
    // Shows the edited values rather than the stored ones, so changes made earlier to this printer
    // are still there.
    ShowValues(edited_[shown_]);
}

void PrinterSettingsPage::ShowValues(const PrinterCalibration& calibration)
{
    const int values[kFieldCount] = {calibration.offsetX, calibration.offsetY, calibration.scaleX, calibration.scaleY};
    for (int i = 0; i < kFieldCount; ++i) {
        // One field at a time would hand the others' old values to FieldEdited.
        const QSignalBlocker blocker(fields_[size_t(i)]);
        fields_[size_t(i)]->SetTenths(values[i]);
    }
}

PrinterCalibration PrinterSettingsPage::FieldValues() const
{
    PrinterCalibration c;
    // tenths() gives the last in-range value, so text being refused never reaches edited_.
    c.offsetX = fields_[kOffsetX]->tenths();
    c.offsetY = fields_[kOffsetY]->tenths();
    c.scaleX = fields_[kScaleX]->tenths();
    c.scaleY = fields_[kScaleY]->tenths();
    return c;
}

void PrinterSettingsPage::FieldEdited()
{
    // Before Load no printer is shown, and the change is dropped.
    if (!shown_.isEmpty())
        edited_[shown_] = FieldValues();
}

int PrinterSettingsPage::RefusedField() const
{
    // Returns the index of the first field whose text is not an in-range number, or -1 when all
    // four hold values.
    for (int i = 0; i < kFieldCount; ++i) {
        if (!fields_[size_t(i)]->HoldsValue())
            return i;
    }
    return -1;
}

bool PrinterSettingsPage::FieldsHoldValues()
{
    if (const int i = RefusedField(); i >= 0) {
        CalibrationField* field = fields_[size_t(i)];
        const FieldDesign& design = kFields[i];
        // The message names the field's caption, its limits formatted from tenths, and its unit.
        context_.prompts.ShowMessage(SettingsMessageCaption(),
                                     QStringLiteral("抱歉~ %1 应为 %2 到 %3 之间的数(%4),最多一位小数!")
                                         .arg(QString::fromUtf8(design.caption), FormatTenths(design.lowest),
                                              FormatTenths(design.highest), QString::fromUtf8(design.unit)),
                                     MessageIcon::Exclamation, MessageButtons::Ok);
        // Focus and a full selection let the operator retype the refused number at once.
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

void PrinterSettingsPage::RestoreDefaults()
{
    // There is nothing to reset before Load has shown a printer.
    if (shown_.isEmpty())
        return;
    edited_[shown_] = PrinterCalibration();
    // ShowValues blocks the fields' signals, which is why edited_ is set directly first.
    ShowValues(edited_[shown_]);
}

// With no printer shown nothing can be refused; otherwise a refused field shows its message and
// the check fails.
bool PrinterSettingsPage::Check() { return shown_.isEmpty() || FieldsHoldValues(); }

bool PrinterSettingsPage::Store()
{
    for (const auto& [printer, calibration] : edited_) {
        // edited_ and stored_ hold the same names from Load, so operator[] here finds an existing
        // entry.
        if (stored_[printer] == calibration)
            continue;
        // On a failed write the loop stops; printers written before it already have stored_
        // updated, so a later Store does not write them again.
        if (!store_.Store(printer, calibration)) {
            context_.prompts.ShowMessage(SettingsMessageCaption(),
                                         QStringLiteral("抱歉~ 打印机 %1 的校准保存失败!\n设置文件 %2 无法写入。")
                                             .arg(printer, QDir::toNativeSeparators(context_.settingsFile)),
                                         MessageIcon::Exclamation, MessageButtons::Ok);
            return false;
        }
        stored_[printer] = calibration;
    }
    return true;
}

void PrinterSettingsPage::PrintCalibrationPage()
{
    if (shown_.isEmpty() || !FieldsHoldValues())
        return;
    std::shared_ptr<PrinterDevice> printer;
    if (shown_ == CalibrationStore::PdfPrinterName()) {
        // The save dialog starts in the home folder with 校准页.pdf; a cancelled or empty answer
        // prints nothing.
        const std::optional<QString> file = context_.prompts.AskSaveFileName(
            {kPdfFilter, QDir::homePath(), QStringLiteral("校准页.pdf")});
        if (!file || file->isEmpty())
            return;
        printer = context_.printers.PdfFile(WithPdfExtension(*file), context_.currentPrinter);
    } else {
        printer = context_.printers.NamedQueue(shown_, context_.currentPrinter);
    }
    // When no printer is built, the message names shown_ and nothing is printed.
    if (!printer) {
        context_.prompts.ShowMessage(kPrintMessageCaption,
                                     QStringLiteral("找不到打印机 %1,请检查它是否仍已安装!").arg(shown_),
                                     MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // The page shows what the fields hold, before they are stored: that is what the
    // operator wants to check.
    printer->SetCalibration(FieldValues());
    // The leading :: calls the free function, not the member of the same name.
    const PrintResult result = ::PrintCalibrationPage(*printer);
    if (result.outcome == PrintOutcome::Printed)
        return;
    QString text = QStringLiteral("校准页打印失败,请检查打印机后重试!");
    // The reason is added only when the print call gave one.
    if (!result.reason.isEmpty())
        text += QStringLiteral("\n原因:%1").arg(result.reason);
    context_.prompts.ShowMessage(kPrintMessageCaption, text, MessageIcon::Error, MessageButtons::Ok);
}
