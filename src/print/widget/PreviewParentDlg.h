#pragma once
#include "PreviewServices.h"
#include "print/PreviewPageRender.h"
#include "print/PreviewPages.h"

#include <QDialog>
#include <array>
#include <optional>

class CGridCtrl;
class CPreviewDlg;
class IPreviewPrompts;
class QLabel;
class QPushButton;

// The print preview window: a strip of buttons over the page view. Paging, zoom, fits,
// margins, page jumps, the printer choice and printing; the Ctrl shortcuts work while a
// button has the focus, never while the page view has it.
class CPreviewParentDlg : public QDialog {
    Q_OBJECT
public:
    enum ButtonId {
        Print = 1006,
        Margins = 1009,
        PrintSetup = 1016,
        Previous = 1007,
        Next = 1008,
        GoTo = 1000,
        ZoomIn = 1010,
        ZoomOut = 1011,
        FitWidth = 1013,
        FitHeight = 1015,
        Exit = 1012,
    };
    static constexpr int kPageLabelId = 1014;

    CPreviewParentDlg(CGridCtrl& table, PreviewPageRenderer renderer, PreviewServices services,
                      IPreviewPrompts& prompts, QWidget* parent = nullptr);
    ~CPreviewParentDlg() override;

    // Shows the given pages (a print onto label stock) instead of the table's; before Open.
    // The table's margins have no say over them, so 页边距 is not offered.
    void ShowPages(PreviewPages pages) { pages_ = std::move(pages); }

    // Shows the window maximised and lays out the first page; Run does this, then waits.
    void Open();
    // Modal: returns when the window closed, after the print job when 打印 closed it.
    void Run();

    CPreviewDlg* View() const { return view_; }
    QPushButton* Button(ButtonId id) const;
    QLabel* PageLabel() const { return pageLabel_; }
    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return pageCount_; }
    bool PrintRequested() const { return printRequested_; }

    // The commands, as the buttons and shortcuts run them.
    void OnPrint();
    void OnMargins();
    void OnPrintSetup();
    void OnPrevious();
    void OnNext();
    void OnGoTo();
    void OnZoom(int amount);
    void OnFit(bool width);
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPage(int page);
    QRect ViewRect() const;

    CGridCtrl& table_;
    PreviewPageRenderer renderer_;
    PreviewServices services_;
    std::optional<PreviewPages> pages_;
    IPreviewPrompts& prompts_;
    std::vector<QPushButton*> buttons_;
    QLabel* pageLabel_ = nullptr;
    CPreviewDlg* view_ = nullptr;
    int stripHeight_ = 0;
    int currentPage_ = 1;
    int pageCount_ = 0;
    bool printRequested_ = false;
};

// The preview of a table, modal; 打印 in it prints through services.print once it closed.
void RunPrintPreview(CGridCtrl& table, const PreviewServices& services, IPreviewPrompts& prompts,
                     QWidget* parent = nullptr);

// The preview of pages that are not the table's (a print onto label stock), modal; the
// table's own print button setting holds, and 打印 in it runs services.print once it closed.
void RunPagesPreview(CGridCtrl& table, PreviewPages pages, const PreviewServices& services, IPreviewPrompts& prompts,
                     QWidget* parent = nullptr);
