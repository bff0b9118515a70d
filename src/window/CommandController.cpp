#include "CommandController.h"

#include "BatchActions.h"
#include "CommandDispatcher.h"
#include "ToolbarEnableSets.h"
#include "WindowSurface.h"
#include "batch/CodeList.h"
#include "batch/LabelSession.h"
#include "batch/OpenedFile.h"
#include "batch/TableFileNames.h"
#include "home/ProgramDirectory.h"
#include "pagecheck/PrintPageCheck.h"
#include "print/PrintJob.h"
#include "print/StockPreview.h"
#include "print/StockPrintCommand.h"
#include "print/widget/DialogPrompts.h"
#include "print/widget/PreviewParentDlg.h"
#include "print/widget/PreviewPrinting.h"
#include "print/widget/QtPrinterPlatform.h"
#include "settings/ExportChoice.h"
#include "settings/LabelOptions.h"
#include "settings/StockChoice.h"
#include "settings/VerifyChoice.h"
#include "table/file/TableFile.h"
#include "table/model/TableOperations.h"
#include "window/settings/SettingsPages.h"
#include "window/settings/SettingsWindow.h"
#include "window/widgets/CommonFileDialog.h"
#include "window/widgets/HelpWindow.h"
#include "window/widgets/PictureButton.h"
#include "window/widgets/QtUiPrompts.h"
#include "window/widgets/UiPrompts.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString kCaption = QStringLiteral("信息：");
const QString kNoDataYet = QStringLiteral("抱歉~ 还未生成数据!");
const QString kGenerateLabelsFirst = QStringLiteral("注意~ 还未生成条码 是否生成?");
const QString kReplaceFile = QStringLiteral("注意~ 文件已存在 是否替换?");
const QString kOpenFailed = QStringLiteral("抱歉~ 文件打开失败!");
const QString kSaveFailed = QStringLiteral("抱歉~ 文件保存失败!");
const QString kExportIncomplete = QStringLiteral("抱歉~ 部分条码图片导出失败!");
const QString kNoLabelsYet = QStringLiteral("抱歉~ 还未生成条码!");

const QString kDataFilter = QStringLiteral("条码数据(*.TMD)|*.TMD");
const QString kLayoutFilter = QStringLiteral("条码排版(*.TXM)|*.TXM");
// 打开 on the data page also takes the lists of codes other systems write.
const QString kDataOpenFilter = kDataFilter + QStringLiteral("|文本列表(*.txt *.csv)|*.txt;*.csv");

using Command = void (CommandController::*)();

const std::pair<int, Command> kCommands[] = {
    {kToolbarOpen, &CommandController::Open},
    {kToolbarSave, &CommandController::Save},
    {kToolbarDelete, &CommandController::Delete},
    {kToolbarClear, &CommandController::Clear},
    {kToolbarPreview, &CommandController::Preview},
    {kToolbarPrint, &CommandController::Print},
    {kToolbarExport, &CommandController::ExportLabelImages},
    {kToolbarData, &CommandController::ShowDataPage},
    {kToolbarLayout, &CommandController::ShowLayoutPage},
    {kToolbarHelp, &CommandController::Help},
    {kToolbarSettings, &CommandController::Settings},
};

// One row is all a table holds before anything was put into it: the data table its
// heading row, the sheet its first, empty row. A table file may even bring none.
bool HoldsAtMostOneRow(const CGridCtrl& table) { return table.ReadProperty(GridProperty::RowCount) <= 1; }

// The progress bar during an export. A maximum of 0 would turn the bar into a busy
// indicator that keeps running after an empty export, so the maximum is at least 1.
class ExportProgress : public BatchFeedback {
public:
    explicit ExportProgress(QProgressBar& bar) : bar_(bar) {}
    void SetProgressMaximum(int64_t maximum) override { bar_.setMaximum(Clamped(maximum, 1, kIntMax)); }
    void SetProgress(int64_t position) override { bar_.setValue(Clamped(position, 0, bar_.maximum())); }

private:
    static constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    static int Clamped(int64_t value, int64_t low, int64_t high) { return int(std::clamp(value, low, high)); }
    QProgressBar& bar_;
};

// What the print queue calls a table's document: the text of the nearest window above
// the table that has one.
QString NearestWindowText(const QWidget* table)
{
    for (const QWidget* above = table ? table->parentWidget() : nullptr; above; above = above->parentWidget()) {
        if (!above->windowTitle().isEmpty())
            return above->windowTitle();
    }
    return QString();
}

} // namespace

CommandController::CommandController(LabelSession& session, WindowSurface& window, BatchActions& batch)
    : session_(session), window_(window), batch_(batch), desktopShell_(std::make_unique<DesktopShellOpener>()),
      shell_(desktopShell_.get()), systemPrinters_(std::make_unique<QtPrinterPlatform>(window.dialogParent())),
      printers_(systemPrinters_.get()), currentPrinter_(&CurrentPrinter::ForThisProcess())
{
    for (const auto& [position, command] : kCommands) {
        window_.dispatcher().Bind(position, [this, command = command] {
            if (!session_.LabelRunInProgress())
                (this->*command)();
        });
    }
    session_.dataTable().Events().leftButtonReleased = [this] { DataTableMouseReleased(); };
}

CommandController::~CommandController()
{
    for (const auto& entry : kCommands)
        window_.dispatcher().Bind(entry.first, {});
    session_.dataTable().Events().leftButtonReleased = {};
}

bool CommandController::LayoutPageIsCurrent() const { return window_.controls().pages->currentIndex() == kLayoutPage; }

CommandController::TableFileKind CommandController::CurrentTableFile() const
{
    if (LayoutPageIsCurrent())
        return {&session_.layoutTable(), kLayoutFilter, QString::fromLatin1(kLabelSheetExtension)};
    return {&session_.dataTable(), kDataFilter, QString::fromLatin1(kDataTableExtension)};
}

void CommandController::Refuse(const QString& text)
{
    window_.prompts().ShowMessage(kCaption, text, MessageIcon::Exclamation, MessageButtons::Ok);
}

bool CommandController::Ask(const QString& text)
{
    return window_.prompts().ShowMessage(kCaption, text, MessageIcon::Question, MessageButtons::YesNo)
           == MessageAnswer::Yes;
}

void CommandController::Open()
{
    const TableFileKind kind = CurrentTableFile();
    CommonFileDialog& dialog = *window_.controls().fileDialog;
    dialog.SetMode(CommonFileDialog::Mode::Open);
    dialog.SetInitialFolder(window_.home().path());
    dialog.SetFilter(LayoutPageIsCurrent() ? kind.filter : kDataOpenFilter);
    if (!dialog.Show(window_.prompts()))
        return;
    if (!LayoutPageIsCurrent() && KindOfOpenedFile(dialog.fileName()) == OpenedFileKind::CodeList) {
        OpenCodeList(dialog.fileName());
        return;
    }
    // The table stays as it was when the file cannot be read; the operator must know
    // that what is shown is not the file.
    if (!LoadTableFile(*kind.table, dialog.fileName()))
        Refuse(kOpenFailed);
}

void CommandController::OpenFile(const QString& path)
{
    switch (KindOfOpenedFile(path)) {
    case OpenedFileKind::LabelSheet: {
        if (!LoadTableFile(session_.layoutTable(), path)) {
            Refuse(kOpenFailed);
            return;
        }
        // ShowLayoutPage would ask for a label run first when the file holds an empty sheet;
        // the operator asked for this sheet, whatever it holds.
        const MainWindowControls& controls = window_.controls();
        controls.pages->setCurrentIndex(kLayoutPage);
        controls.layoutEditors->show();
        window_.SetToolbarEnables(ToolbarEnableSets::kLayoutCommand);
        return;
    }
    case OpenedFileKind::DataTable:
        if (LayoutPageIsCurrent())
            ShowDataPage();
        if (!LoadTableFile(session_.dataTable(), path))
            Refuse(kOpenFailed);
        return;
    case OpenedFileKind::CodeList:
        if (LayoutPageIsCurrent())
            ShowDataPage();
        OpenCodeList(path);
        return;
    }
}

void CommandController::OpenCodeList(const QString& path)
{
    // A bad list is said by the batch panel, which refuses it with nothing changed.
    batch_.FillListRows(ReadCodeListFile(path));
}

void CommandController::Save()
{
    const TableFileKind kind = CurrentTableFile();
    CommonFileDialog& dialog = *window_.controls().fileDialog;
    dialog.SetMode(CommonFileDialog::Mode::Save);
    dialog.SetInitialFolder(window_.home().path());
    dialog.SetFilter(kind.filter);
    if (!dialog.Show(window_.prompts()))
        return;
    // The dialog sees the name before the extension is added, so only here is it known
    // which file would be replaced.
    const QString target = WithTableExtension(dialog.fileName(), kind.extension);
    if (QFileInfo::exists(target) && !Ask(kReplaceFile))
        return;
    if (!SaveTableFile(*kind.table, target))
        Refuse(kSaveFailed);
}

void CommandController::Delete()
{
    CGridCtrl& data = session_.dataTable();
    // Without a cursor row this deletes nothing; the toolbar state follows anyway.
    DeleteRow(data, GetCursorRow(data));
    window_.SetToolbarEnables(ToolbarEnableSets::kDeleteCommand);
}

void CommandController::Clear()
{
    if (!LayoutPageIsCurrent()) {
        batch_.InitDataTable();
        window_.SetToolbarEnables(ToolbarEnableSets::kClearDataPage);
        return;
    }
    // The picture list stays: the export and a new column count still have the pictures.
    ResetTable(session_.layoutTable());
    window_.SetToolbarEnables(ToolbarEnableSets::kClearLayoutPage);
}

void CommandController::Preview()
{
    // 打印 in the preview closes it, then runs the toolbar's own print command.
    PreviewServices services = PreviewPrintingServices(*printers_, *currentPrinter_, [this](CGridCtrl&) { Print(); });
    const StockSelection stock = SelectStock(StockChoiceStore().Load());
    if (stock.PrintsTable()) {
        // The same message as the print job's refusal, before the operator thinks of printing.
        services.labelsLeftOut = [this](QWidget*) {
            window_.prompts().ShowMessage(kPrintMessageCaption, *PrintOutcomeMessage(PrintOutcome::LabelsLeftOut),
                                          MessageIcon::Error, MessageButtons::Ok);
        };
        RunPrintPreview(session_.layoutTable(), services, QtPreviewPrompts::Instance(), window_.dialogParent());
    } else if (StockCanPrint(stock)) {
        PreviewPages pages = StockPreviewPages(stock, session_.labelTexts(), session_.labelOptions());
        // The pages are shown all the same: the printer may still be changed in the preview.
        pages.checkPaper = [this, &stock](QWidget*, const DeviceCaps& paper) {
            if (const QString message = StockPaperMessage(stock, paper); !message.isEmpty())
                window_.prompts().ShowMessage(kPrintMessageCaption, message, MessageIcon::Error, MessageButtons::Ok);
        };
        RunPagesPreview(session_.layoutTable(), std::move(pages), services, QtPreviewPrompts::Instance(),
                        window_.dialogParent());
    }
    window_.SetToolbarEnables(ToolbarEnableSets::kPreviewOrPrint);
}

bool CommandController::StockCanPrint(const StockSelection& stock)
{
    if (!stock.problem.isEmpty()) {
        window_.prompts().ShowMessage(kPrintMessageCaption, stock.problem, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    if (session_.labelTexts().isEmpty()) {
        Refuse(kNoLabelsYet);
        return false;
    }
    return true;
}

void CommandController::Print()
{
    QWidget* sheet = window_.controls().layoutTable;
    // The page check, when 设置 switched it on: a page that does not scan sends nothing.
    PageCheckFor checkFor;
    if (VerifyChoiceStore().Load().pages)
        checkFor = [](const PrinterDevice& printer) {
            return std::make_unique<PrintPageCheck>(PrintPageCheck::DpiFor(printer));
        };
    const StockSelection stock = SelectStock(StockChoiceStore().Load());
    if (stock.PrintsTable()) {
        const PrintResult result = PrintTable(session_.layoutTable(), NearestWindowText(sheet), *printers_,
                                              *currentPrinter_, checkFor);
        if (const std::optional<QString> message = PrintOutcomeMessage(result))
            window_.prompts().ShowMessage(kPrintMessageCaption, *message, MessageIcon::Error, MessageButtons::Ok);
    } else if (StockCanPrint(stock)) {
        // The labels of the last run, never the sheet: the print dialog is offered as for the
        // sheet, so that the operator chooses the printer the same way.
        const bool askForPrinter = session_.layoutTable().ReadProperty(GridProperty::IsShowDiglog) != 0;
        const StockPrintResult printed = PrintRunOnStock(stock, session_.labelTexts(), NearestWindowText(sheet),
                                                         *printers_, *currentPrinter_, askForPrinter,
                                                         session_.labelOptions(), checkFor);
        if (const std::optional<QString> message = StockPrintMessage(printed))
            window_.prompts().ShowMessage(kPrintMessageCaption, *message, MessageIcon::Error, MessageButtons::Ok);
        else if (const std::optional<QString> warning = SqueezedLabelsMessage(printed))
            Refuse(*warning);
    }
    // The dialog and the message covered the sheet; it is drawn again at once.
    if (sheet)
        sheet->repaint();
    window_.SetToolbarEnables(ToolbarEnableSets::kPreviewOrPrint);
}

void CommandController::ExportLabelImages()
{
    const QString folder = window_.home().ExportFolder();
    ExportProgress progress(*window_.controls().progressBar);
    // The 导出 page's choice, read now: the operator may have changed it since the run.
    const LabelExportOutcome outcome = session_.ExportLabels(folder, ExportChoiceStore().Load(), &progress);
    // A picture that could not be written leaves the file of an earlier export under its
    // number; opening the folder as if all went well would pass that picture on.
    if (!outcome.AllWritten())
        Refuse(kExportIncomplete);
    shell_->OpenFolder(folder);
}

void CommandController::ShowDataPage()
{
    const MainWindowControls& controls = window_.controls();
    controls.pages->setCurrentIndex(kDataPage);
    controls.generateSerialButton->setEnabled(true);
    controls.generateLabelsButton->setEnabled(false);
    controls.layoutEditors->hide();
    window_.SetToolbarEnables(ToolbarEnableSets::kDataCommand);
}

void CommandController::ShowLayoutPage()
{
    if (HoldsAtMostOneRow(session_.layoutTable())) {
        if (HoldsAtMostOneRow(session_.dataTable())) {
            Refuse(kNoDataYet);
            return;
        }
        if (!Ask(kGenerateLabelsFirst))
            return;
        batch_.GenerateLabels();
    }
    const MainWindowControls& controls = window_.controls();
    controls.pages->setCurrentIndex(kLayoutPage);
    controls.layoutEditors->show();
    window_.SetToolbarEnables(ToolbarEnableSets::kLayoutCommand);
}

void CommandController::Help()
{
    HelpWindow help(window_.home().HelpPage(), window_.dialogParent());
    help.exec();
}

void CommandController::Settings()
{
    // The pages print their calibration pages on the same printers as 打印, so that a test's
    // fake printers stand in here too.
    const SettingsContext context{window_.prompts(), *printers_, *currentPrinter_};
    SettingsWindow settings(MakeSettingsPages(context), window_.dialogParent());
    if (settings.exec() == QDialog::Accepted) {
        session_.SetLabelOptions(LabelOptionsStore(context.settingsFile).Load());
        batch_.RefreshPreview();
    }
}

void CommandController::DataTableMouseReleased()
{
    if (session_.LabelRunInProgress())
        return;
    if (GetCursorRow(session_.dataTable()) != -1)
        window_.SetToolbarEnables(ToolbarEnableSets::kDataRowReleased);
}
