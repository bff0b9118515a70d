/*
 * Hosts the print preview as a maximised, application-modal window. A strip of buttons and a page
 * label sits above a CPreviewDlg view that fills the rest. Open creates the view only after the
 * window has shown at its final size, then feeds it the printer's paper and the table, fits the
 * page to the height and refreshes. Buttons and Ctrl shortcuts call the On* handlers. Each handler
 * changes the view and ends in Refresh, which recounts the pages and updates the label and the
 * page buttons. Printing happens only after exec returns, from the printRequested_ flag.
 */
#include "PreviewParentDlg.h"

#include "DialogPrompts.h"
#include "DialogUnits.h"
#include "PreviewDlg.h"
#include "PreviewGotoDlg.h"
#include "SetMarginDlg.h"
#include "print/PageFit.h"
#include "print/PreviewPageRender.h"
#include "print/PreviewPaging.h"
#include "table/model/GridCtrl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

PrinterCalibration PrinterCalibrationOf(const PreviewServices& services)
{
    // Without a calibration service, the default calibration is used.
    return services.printerCalibration ? services.printerCalibration() : PrinterCalibration();
}

struct ButtonLayout {
    CPreviewParentDlg::ButtonId id;
    const char16_t* text;
    int x, y, w, h;
};

// In dialog units, in tab order.
const ButtonLayout kButtons[] = {
    {CPreviewParentDlg::Print, u"打印", 7, 3, 28, 14},
    {CPreviewParentDlg::Margins, u"页边距", 39, 3, 28, 14},
    {CPreviewParentDlg::PrintSetup, u"打印设置", 70, 3, 34, 14},
    {CPreviewParentDlg::Previous, u"上页", 108, 3, 28, 14},
    {CPreviewParentDlg::Next, u"下页", 139, 3, 28, 14},
    {CPreviewParentDlg::GoTo, u"到指定页", 170, 3, 34, 14},
    {CPreviewParentDlg::ZoomIn, u"放大", 208, 3, 28, 14},
    {CPreviewParentDlg::ZoomOut, u"缩小", 240, 3, 28, 14},
    {CPreviewParentDlg::FitWidth, u"等宽", 271, 3, 28, 14},
    {CPreviewParentDlg::FitHeight, u"等高", 303, 3, 28, 14},
    {CPreviewParentDlg::Exit, u"退出", 335, 3, 28, 14},
};

} // namespace

CPreviewParentDlg::CPreviewParentDlg(CGridCtrl& table, PreviewPageRenderer renderer, PreviewServices services,
                                     IPreviewPrompts& prompts, QWidget* parent)
    : QDialog(parent), table_(table), renderer_(std::move(renderer)), services_(std::move(services)), prompts_(prompts)
{
    setObjectName(QStringLiteral("TABRA_IDD_PREVIEW_PARENT"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFont(DialogUnits::DialogFont());
    const DialogUnits du(font());
    resize(du.Size(418, 280));

    for (const ButtonLayout& layout : kButtons) {
        auto* button = new QPushButton(QString::fromUtf16(layout.text), this);
        button->setObjectName(QString::number(layout.id));
        button->setGeometry(du.Rect(layout.x, layout.y, layout.w, layout.h));
        button->setDefault(false);
        // Keys pressed while a button has the focus are seen by eventFilter, for the shortcuts and
        // scrolling.
        button->installEventFilter(this);
        buttons_.push_back(button);
    }
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QString::number(kPageLabelId));
    pageLabel_->setGeometry(du.Rect(366, 6, 47, 8));
    pageLabel_->setMinimumWidth(du.X(47));
    pageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(Button(Print), &QPushButton::clicked, this, &CPreviewParentDlg::OnPrint);
    connect(Button(Margins), &QPushButton::clicked, this, &CPreviewParentDlg::OnMargins);
    connect(Button(PrintSetup), &QPushButton::clicked, this, &CPreviewParentDlg::OnPrintSetup);
    connect(Button(Previous), &QPushButton::clicked, this, &CPreviewParentDlg::OnPrevious);
    connect(Button(Next), &QPushButton::clicked, this, &CPreviewParentDlg::OnNext);
    connect(Button(GoTo), &QPushButton::clicked, this, &CPreviewParentDlg::OnGoTo);
    connect(Button(ZoomIn), &QPushButton::clicked, this, [this] { OnZoom(+PreviewZoom::kStep); });
    connect(Button(ZoomOut), &QPushButton::clicked, this, [this] { OnZoom(-PreviewZoom::kStep); });
    connect(Button(FitWidth), &QPushButton::clicked, this, [this] { OnFit(true); });
    connect(Button(FitHeight), &QPushButton::clicked, this, [this] { OnFit(false); });
    connect(Button(Exit), &QPushButton::clicked, this, &QWidget::close);
}

CPreviewParentDlg::~CPreviewParentDlg()
{
    // The view goes first: its paints reach into the table.
    delete view_;
    view_ = nullptr;
}

QPushButton* CPreviewParentDlg::Button(ButtonId id) const
{
    // A linear search by object name; an id missing from kButtons gives null.
    for (QPushButton* button : buttons_)
        if (button->objectName() == QString::number(id))
            return button;
    return nullptr;
}

QRect CPreviewParentDlg::ViewRect() const
{
    return QRect(0, stripHeight_, width(), std::max(height() - stripHeight_, 0));
}

void CPreviewParentDlg::Open()
{
    // Maximised before the first page is fitted: window managers maximise a window only
    // some time after it shows, and the opening fit must see the final size.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    // Done after show, so the button geometry is final when the strip height is taken from it.
    if (!table_.ShowPrintButton())
        Button(Print)->hide();
    if (pages_)
        Button(Margins)->hide();
    stripHeight_ = Button(Exit)->height() + 10;
    // Created only now: while view_ is null, Refresh, resizes and the handlers all do nothing.
    view_ = new CPreviewDlg(this);
    const std::optional<DeviceCaps> printerCaps = services_.printerCaps ? services_.printerCaps() : std::nullopt;
    // The paper is read before SetTable, so SetTable writes the chosen printer's printable size
    // into the table.
    view_->ReadPaperGeometry(printerCaps, PrinterCalibrationOf(services_));
    view_->show();
    view_->SetTable(&table_, renderer_);
    if (pages_)
        view_->SetPages(&*pages_);
    // Sizing the view makes it refit to the height by itself, since no zoom is chosen yet; OnFit
    // then makes the fit a chosen zoom.
    view_->setGeometry(ViewRect());
    OnFit(false);
    Refresh();
    if (pages_) {
        if (pages_->checkPaper)
            pages_->checkPaper(this, view_->PaperCaps());
    } else if (services_.labelsLeftOut && !CheckPageFitOnPaper(table_, printerCaps.value_or(A4PaperCaps())).AllFit()) {
        services_.labelsLeftOut(this);
    }
}

void CPreviewParentDlg::Run()
{
    Open();
    exec();
    // Runs after the dialog has closed, so the preview is gone when printing starts.
    if (printRequested_ && services_.print)
        services_.print(table_);
}

void CPreviewParentDlg::Refresh()
{
    if (!view_)
        return;
    view_->RecomputeScrollBars();
    update();
    view_->update();
    // Counted from the layout, so the label is right before the page is painted.
    pageCount_ = view_->PageCount();
    // A count of 0 leaves the label's previous text in place.
    if (pageCount_ != 0)
        pageLabel_->setText(PageLabelText(currentPage_, pageCount_));
    const PageButtonStates states = PageButtonsFor(currentPage_, pageCount_);
    Button(Previous)->setEnabled(states.previousEnabled);
    Button(Next)->setEnabled(states.nextEnabled);
}

void CPreviewParentDlg::ShowPage(int page)
{
    currentPage_ = page;
    view_->SetPage(page);
    Refresh();
}

void CPreviewParentDlg::OnPrint()
{
    printRequested_ = true;
    // Ends the dialog; Run sees the flag and prints.
    done(0);
}

void CPreviewParentDlg::OnMargins()
{
    if (pages_)
        return;
    CSetMarginDlg dialog(table_, prompts_, this);
    if (dialog.exec() == QDialog::Accepted) {
        if (view_)
            view_->Repaginate();
        Refresh();
    }
}

void CPreviewParentDlg::OnPrintSetup()
{
    // A missing service or a cancelled choice leaves the view as it was.
    if (!services_.choosePrinter || !services_.choosePrinter(this) || !view_)
        return;
    view_->ReadPaperGeometry(services_.printerCaps ? services_.printerCaps() : std::nullopt,
                             PrinterCalibrationOf(services_));
    OnFit(false);
    Refresh();
    if (pages_ && pages_->checkPaper)
        pages_->checkPaper(this, view_->PaperCaps());
}

void CPreviewParentDlg::OnPrevious()
{
    if (currentPage_ == 1)
        return;
    ShowPage(currentPage_ - 1);
}

void CPreviewParentDlg::OnNext() { ShowPage(currentPage_ + 1); }

void CPreviewParentDlg::OnGoTo()
{
    if (const std::optional<int> page = AskPreviewPage(pageCount_, currentPage_, prompts_, this))
        ShowPage(*page);
}

void CPreviewParentDlg::OnZoom(int amount)
{
    if (view_)
        view_->ZoomStep(amount);
}

void CPreviewParentDlg::OnFit(bool width)
{
    if (!view_)
        return;
    // Fitting is a chosen zoom, so later resizes keep it.
    view_->SetZoomChosen();
    const PreviewZoom::FitMode mode = width ? PreviewZoom::FitMode::Width : PreviewZoom::FitMode::Height;
    view_->Fit(mode);
    view_->Fit(mode);
}

bool CPreviewParentDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !qobject_cast<QPushButton*>(watched) || !view_)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Plus and minus zoom only from the keypad; other Ctrl keys fall through to scrolling.
    if (key->modifiers() & Qt::ControlModifier) {
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_G: OnGoTo(); return true;
        case Qt::Key_M: OnMargins(); return true;
        case Qt::Key_P: OnPrint(); return true;
        case Qt::Key_S: OnPrintSetup(); return true;
        case Qt::Key_Plus:
            if (keypad) {
                OnZoom(+PreviewZoom::kStep);
                return true;
            }
            break;
        case Qt::Key_Minus:
            if (keypad) {
                OnZoom(-PreviewZoom::kStep);
                return true;
            }
            break;
        default: break;
        }
    }
    // Every other key also scrolls the view when it is a scroll key. It is not consumed, so the
    // button still gets it.
    view_->ScrollForKey(key->key());
    // The dialog's own keys (Esc, Enter, Space) still work on the button.
    return QDialog::eventFilter(watched, event);
}

void CPreviewParentDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!view_)
        return;
    view_->setGeometry(ViewRect());
    Refresh();
}

void CPreviewParentDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The grey area under the view's rectangle, below the button strip.
    painter.fillRect(QRect(0, stripHeight_, width(), height() - stripHeight_), QColor(128, 128, 128));
}

void RunPrintPreview(CGridCtrl& table, const PreviewServices& services, IPreviewPrompts& prompts, QWidget* parent)
{
    CPreviewParentDlg preview(table, RenderPreviewPage, services, prompts, parent);
    preview.Run();
}

void RunPagesPreview(CGridCtrl& table, PreviewPages pages, const PreviewServices& services, IPreviewPrompts& prompts,
                     QWidget* parent)
{
    CPreviewParentDlg preview(table, RenderPreviewPage, services, prompts, parent);
    // Set before Run, so that Open already sees label pages: it hides the margins button and
    // checks the labels' paper.
    preview.ShowPages(std::move(pages));
    preview.Run();
}
