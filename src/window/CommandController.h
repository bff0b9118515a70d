#pragma once
#include <QString>
#include <memory>

class BatchActions;
class CGridCtrl;
class IShellOpener;
struct CurrentPrinter;
class PrinterPlatform;
class IUiPrompts;
class LabelSession;
class WindowSurface;
struct StockSelection;

// The commands of the toolbar "工具条", bound to their positions in the window's dispatcher,
// and the toolbar state that follows each of them. The current page of "选择夹" is the
// mode: Open, Save and Clear act on the table of that page when they run.
//
// While a label run of the session processes window events, every toolbar command is
// ignored, so that nothing changes the tables or the picture list under the run. Questions
// go through the window's prompts.
class CommandController {
public:
    // Binds the commands to the window's dispatcher and the released mouse button of
    // "表格_数据"; the destructor unbinds them. The session, the window and the batch panel
    // must outlive the controller.
    CommandController(LabelSession& session, WindowSurface& window, BatchActions& batch);
    ~CommandController();
    CommandController(const CommandController&) = delete;
    CommandController& operator=(const CommandController&) = delete;

    // 打开: a table file into the current page's table; on the data page also a list of
    // codes (".txt", ".csv"), whose rows replace the data table's.
    void Open();
    // A file the program was started with, loaded as 打开 loads it, on the page its kind
    // belongs to: a label sheet (".TXM") into layout mode, a data table or a list of codes
    // into data mode. A file that cannot be read leaves the window as it was, with 打开's
    // message.
    void OpenFile(const QString& path);
    // 保存: the current page's table into a table file.
    void Save();
    // 删除: the cursor row of "表格_数据", whichever page is current.
    void Delete();
    // 清空: the data table back to its heading row, or every cell of the sheet emptied.
    void Clear();
    // 预览 and 打印 act on the sheet "表格_排版", whichever page is current; when the settings
    // chose label stock, on the labels of the last label run instead, each on its die-cut place.
    void Preview();
    void Print();
    // 导出: every picture of the last label run as 1.jpg ... N.jpg in the export folder,
    // which is then opened for the operator.
    void ExportLabelImages();
    // 数据 and 排版: the two working modes.
    void ShowDataPage();
    void ShowLayoutPage();
    // 帮助: the help window, modal; returns when it is closed.
    void Help();
    // 设置: the settings window, modal; returns when it is closed.
    void Settings();

    // The left mouse button was released over "表格_数据".
    void DataTableMouseReleased();

    // The desktop's file manager unless a test records the folders instead.
    void SetShellOpener(IShellOpener& shell) { shell_ = &shell; }
    // The system's printers and the process's current printer unless a test brings its own.
    void SetPrinters(PrinterPlatform& platform, CurrentPrinter& current)
    {
        printers_ = &platform;
        currentPrinter_ = &current;
    }

private:
    struct TableFileKind {
        CGridCtrl* table;
        QString filter;
        QString extension;
    };
    TableFileKind CurrentTableFile() const;
    bool LayoutPageIsCurrent() const;

    void OpenCodeList(const QString& path);
    void Refuse(const QString& text);
    // False, having told the operator why, when nothing can be printed on the stock.
    bool StockCanPrint(const StockSelection& stock);
    bool Ask(const QString& text);

    LabelSession& session_;
    WindowSurface& window_;
    BatchActions& batch_;
    std::unique_ptr<IShellOpener> desktopShell_;
    IShellOpener* shell_ = nullptr;
    std::unique_ptr<PrinterPlatform> systemPrinters_;
    PrinterPlatform* printers_ = nullptr;
    CurrentPrinter* currentPrinter_ = nullptr;
};
