/*
 * Shows one page of a table or of PreviewPages at a zoom, inside its own pair of scroll bars.
 * Zoom, paper geometry and scroll position live in zoom_, geometry_ and PreviewScroller. Each
 * change goes through RecomputeScrollBars, which sizes the bars from the scroller, then
 * SyncScrollBars, which copies the scroller's state into the bars. Bar actions, keys and the wheel
 * all move the scroller first; the bars follow it, and a repaint is requested only when something
 * moved. The page count comes from cached PaperPageBreaks, or from a measuring pass at the zoom
 * when the paper gives none.
 */
#include "PreviewDlg.h"

#include "gdi/RecordingDeviceContext.h"
#include "print/PageRenderer.h"
#include "print/PreviewMapping.h"
#include "print/PreviewPainter.h"
#include "table/model/GridCtrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

// A context that only measures: the view's mapping without a painter.
using MeasuringContext = RecordingDeviceContext;

} // namespace

CPreviewDlg::CPreviewDlg(QWidget* parent)
    : QWidget(parent), vbar_(new QScrollBar(Qt::Vertical, this)), hbar_(new QScrollBar(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("TABRA_IDD_PREVIEW"));
    // Not a tab stop; a click gives it the keys.
    setFocusPolicy(Qt::ClickFocus);
    // The desk is painted by the view itself, and not at all while the thumb is dragged.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bars start hidden; RecomputeScrollBars shows them once the paper outgrows the client
    // area.
    for (QScrollBar* bar : {vbar_, hbar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(PreviewScroller::kLineStep);
        bar->installEventFilter(this);
        bar->hide();
    }
    connect(vbar_, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(true, action); });
    connect(hbar_, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(false, action); });
    // The end of a thumb drag is reported to the scroller as EndScroll, so it can finish the drag,
    // including any erase it held back.
    connect(vbar_, &QScrollBar::sliderReleased, this, [this] { ScrollVertical(ScrollRequest::EndScroll); });
    connect(hbar_, &QScrollBar::sliderReleased, this, [this] { ScrollHorizontal(ScrollRequest::EndScroll); });
}

void CPreviewDlg::SetTable(CGridCtrl* table, PreviewPageRenderer renderer)
{
    table_ = table;
    renderer_ = std::move(renderer);
    // Dropping the cache makes the next PaperBreaks count the new table's pages.
    breaks_.reset();
    WritePaperInputs();
}

void CPreviewDlg::WritePaperInputs()
{
    // In the table as soon as the view knows its paper, not only once a paint came by.
    if (table_)
        WritePreviewInputs(*table_, geometry_, table_->PrintState().previewPrintableOrigin);
}

const PageBreaks* CPreviewDlg::PaperBreaks()
{
    if (!table_)
        return nullptr;
    const int dpi = logicalDpiX();
    // Recounted whenever the screen's horizontal DPI changes, for example after moving to a
    // differently scaled screen.
    if (!breaks_ || breaks_->screenDpiX != dpi)
        breaks_ = CountedBreaks{PaperPageBreaks(*table_, paperCaps_, dpi), dpi};
    // A result without breaks is cached too, so a table that cannot paginate on this paper is not
    // retried until the cache is reset.
    return breaks_->breaks ? &*breaks_->breaks : nullptr;
}

// Runs the renderer's preview begin and end on a context that only measures, at the current zoom,
// and takes the last page it reached. table_ must be set, as PageCount ensures.
int CPreviewDlg::OwnPageCount()
{
    MeasuringContext dc(ScreenCaps());
    SetPreviewMapping(dc, zoom_);
    PageRenderer renderer(*table_);
    DocumentInfo info;
    renderer.BeginPreview(&dc, &info);
    renderer.End(&dc, &info);
    return info.lastPage;
}

int CPreviewDlg::PageCount()
{
    // Label pages take precedence over the table; a PreviewPages without a count function counts
    // as 0 pages.
    if (pages_)
        return pages_->count ? pages_->count(paperCaps_) : 0;
    if (!table_)
        return 0;
    if (const PageBreaks* breaks = PaperBreaks())
        return breaks->PageCount();
    return OwnPageCount();
}

DeviceCaps CPreviewDlg::ScreenCaps() const
{
    DeviceCaps caps;
    caps.logPixelsX = logicalDpiX();
    caps.logPixelsY = logicalDpiY();
    caps.horzRes = caps.physicalWidth = width();
    // The widget's own size stands for both the resolution and the physical size of this screen
    // device.
    caps.vertRes = caps.physicalHeight = height();
    return caps;
}

QRect CPreviewDlg::ClientRect() const
{
    // isVisibleTo reflects setVisible even before the view is shown, so the area is right during
    // the first layout.
    const int w = width() - (vbar_->isVisibleTo(this) ? vbar_->width() : 0);
    const int h = height() - (hbar_->isVisibleTo(this) ? hbar_->height() : 0);
    return QRect(0, 0, std::max(w, 0), std::max(h, 0));
}

QSize CPreviewDlg::ClientLogicalSize() const
{
    MeasuringContext dc(ScreenCaps());
    SetPreviewMapping(dc, zoom_);
    const QRect client = ClientRect();
    // Client pixels are converted to paper units at the current zoom, which is what the scroller
    // compares against the paper size.
    const GRect logical = dc.DPtoLP(GRect{0, 0, client.width(), client.height()});
    return QSize(logical.Width(), logical.Height());
}

void CPreviewDlg::ZoomStep(int amount)
{
    // Marks the zoom as chosen, so later resizes no longer refit to the height.
    zoomChosen_ = true;
    zoom_ = PreviewZoom::Stepped(zoom_, amount);
    // Asks the next paint to erase the desk, because the paper's size on screen has changed.
    scroller_.SetEraseFlag(true);
    RecomputeScrollBars();
    update();
}

void CPreviewDlg::Fit(PreviewZoom::FitMode mode)
{
    MeasuringContext screen(ScreenCaps());
    // The paper plus its desk margin are measured in pixels at the initial zoom; Fitted scales
    // from that size to the client area.
    SetPreviewMapping(screen, PreviewZoom::kInitial);
    const QPoint paperAndDesk = screen.LPtoDP(
        QPoint(geometry_.paperWidth + PreviewScroller::kDesk, geometry_.paperHeight + PreviewScroller::kDesk));
    // ClientRect depends on which bars are showing now, so one fit may change the bars and leave
    // the zoom slightly off.
    zoom_ = PreviewZoom::Fitted(QSize(paperAndDesk.x(), paperAndDesk.y()), ClientRect().size(), mode);
    scroller_.SetEraseFlag(true);
    RecomputeScrollBars();
    update();
}

void CPreviewDlg::ReadPaperGeometry(const std::optional<DeviceCaps>& printerCaps, const PrinterCalibration& calibration)
{
    geometry_ = PaperGeometry::FromPrinter(printerCaps);
    paperCaps_ = printerCaps ? *printerCaps : A4PaperCaps();
    // Without a printer the preview shows plain A4, which no calibration belongs to.
    calibration_ = printerCaps ? calibration : PrinterCalibration();
    breaks_.reset();
    WritePaperInputs();
    RecomputeScrollBars();
    update();
}

void CPreviewDlg::RecomputeScrollBars()
{
    // Showing one bar narrows the client area and may call for the other: settle first.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize client = ClientLogicalSize();
        scroller_.Recompute(geometry_.paperWidth, geometry_.paperHeight, client.width(), client.height());
        const bool vertical = scroller_.Vertical().Visible();
        const bool horizontal = scroller_.Horizontal().Visible();
        if (vertical == vbar_->isVisibleTo(this) && horizontal == hbar_->isVisibleTo(this))
            break;
        LayoutScrollBars(vertical, horizontal);
    }
    SyncScrollBars();
}

void CPreviewDlg::LayoutScrollBars(bool vertical, bool horizontal)
{
    // The vertical bar stops above the horizontal one, and the horizontal stops left of the
    // vertical one, leaving the corner empty.
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    vbar_->setVisible(vertical);
    hbar_->setVisible(horizontal);
    const int right = width() - (vertical ? thickness : 0);
    const int bottom = height() - (horizontal ? thickness : 0);
    vbar_->setGeometry(right, 0, thickness, bottom);
    hbar_->setGeometry(0, bottom, right, thickness);
}

void CPreviewDlg::SyncScrollBars()
{
    // Setting the range and value may make the bars signal; syncing_ makes OnBarAction ignore
    // anything raised during this.
    syncing_ = true;
    auto sync = [](QScrollBar* bar, const ScrollBarState& state) {
        // A hidden bar gets an empty range. The page step is never 0, even when the scroller's
        // page is 0.
        bar->setRange(0, state.Visible() ? state.LastPosition() : 0);
        bar->setPageStep(std::max(state.page, 1));
        bar->setValue(state.position);
    };
    sync(vbar_, scroller_.Vertical());
    sync(hbar_, scroller_.Horizontal());
    syncing_ = false;
}

void CPreviewDlg::Apply(const ScrollOutcome& outcome)
{
    SyncScrollBars();
    if (outcome.moved || outcome.eraseAgain)
        update();
}

void CPreviewDlg::ScrollVertical(ScrollRequest request) { Apply(scroller_.ScrollVertical(request)); }

void CPreviewDlg::ScrollHorizontal(ScrollRequest request) { Apply(scroller_.ScrollHorizontal(request)); }

void CPreviewDlg::OnBarAction(bool vertical, int action)
{
    if (syncing_)
        return;
    QScrollBar* bar = vertical ? vbar_ : hbar_;
    // Any action not mapped below (SliderNoAction) is sent as ThumbPosition.
    ScrollRequest request = ScrollRequest::ThumbPosition;
    switch (QAbstractSlider::SliderAction(action)) {
    case QAbstractSlider::SliderSingleStepSub: request = ScrollRequest::LineBack; break;
    case QAbstractSlider::SliderSingleStepAdd: request = ScrollRequest::LineForward; break;
    case QAbstractSlider::SliderPageStepSub: request = ScrollRequest::PageBack; break;
    case QAbstractSlider::SliderPageStepAdd: request = ScrollRequest::PageForward; break;
    case QAbstractSlider::SliderToMinimum: request = ScrollRequest::ToStart; break;
    case QAbstractSlider::SliderToMaximum: request = ScrollRequest::ToEnd; break;
    case QAbstractSlider::SliderMove: request = ScrollRequest::Track; break;
    default: break;
    }
    // During actionTriggered, QAbstractSlider already holds the proposed new position in
    // sliderPosition, so this is where the bar wants to go.
    const int track = bar->sliderPosition();
    const ScrollOutcome outcome = vertical ? scroller_.ScrollVertical(request, track)
                                           : scroller_.ScrollHorizontal(request, track);
    // The bar has moved its own way already; ours wins.
    bar->setSliderPosition(vertical ? scroller_.Vertical().position : scroller_.Horizontal().position);
    if (outcome.moved || outcome.eraseAgain)
        update();
}

void CPreviewDlg::PaintClient(QPainter& painter, QSize client)
{
    PreviewPaint frame;
    frame.zoom = zoom_;
    frame.geometry = geometry_;
    frame.paper = paperCaps_;
    frame.calibration = calibration_;
    frame.horizontalPosition = scroller_.Horizontal().position;
    frame.verticalPosition = scroller_.Vertical().position;
    frame.erase = scroller_.EraseFlag();
    frame.page = page_;
    frame.screen = ScreenCaps();
    if (!pages_)
        frame.paperBreaks = PaperBreaks();
    if (pages_)
        PaintPreviewPages(painter, client, frame, *pages_);
    else
        PaintPreview(painter, client, frame, table_, renderer_);
}

void CPreviewDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = ClientRect();
    // Clipped so the desk and paper never draw under the scroll bars.
    painter.setClipRect(client);
    PaintClient(painter, client.size());
}

void CPreviewDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bars are laid out for the new size first, so that ClientRect in Fit measures the right
    // area.
    LayoutScrollBars(vbar_->isVisibleTo(this), hbar_->isVisibleTo(this));
    // Until the operator picks a zoom, every resize fits the page to the height again.
    if (!zoomChosen_)
        Fit(PreviewZoom::FitMode::Height);
    RecomputeScrollBars();
}

bool CPreviewDlg::event(QEvent* event)
{
    // Tab and Backtab reach keyPressEvent too: the view keeps every key it is given.
    if (event->type() == QEvent::KeyPress) {
        // Handled before QWidget::event, which would otherwise use Tab and Backtab to move the
        // focus.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void CPreviewDlg::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    switch (event->key()) {
    // Closes the top-level window, which is the preview dialog itself, not just this view.
    case Qt::Key_Escape: window()->close(); break;
    default:
        // Consumed either way: the preview's shortcuts belong to its buttons.
        ScrollForKey(event->key());
        break;
    }
}

bool CPreviewDlg::ScrollForKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp: ScrollVertical(ScrollRequest::PageBack); return true;
    case Qt::Key_PageDown: ScrollVertical(ScrollRequest::PageForward); return true;
    case Qt::Key_Home: ScrollVertical(ScrollRequest::ToStart); return true;
    case Qt::Key_End: ScrollVertical(ScrollRequest::ToEnd); return true;
    case Qt::Key_Up: ScrollVertical(ScrollRequest::LineBack); return true;
    case Qt::Key_Down: ScrollVertical(ScrollRequest::LineForward); return true;
    // The left and right arrows scroll a whole page sideways, while up and down move one line.
    case Qt::Key_Left: ScrollHorizontal(ScrollRequest::PageBack); return true;
    case Qt::Key_Right: ScrollHorizontal(ScrollRequest::PageForward); return true;
    default: return false;
    }
}

void CPreviewDlg::wheelEvent(QWheelEvent* event)
{
    // The repaint is skipped when the wheel did not move the page, for example at either end.
    const int before = scroller_.Vertical().position;
    scroller_.Wheel(event->angleDelta().y());
    SyncScrollBars();
    if (scroller_.Vertical().position != before)
        update();
    event->accept();
}

void CPreviewDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

bool CPreviewDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over a scroll bar scrolls the view by our lines, not the bar's.
    if ((watched == vbar_ || watched == hbar_) && event->type() == QEvent::Wheel) {
        // The wheel is handled by this view and consumed, so the bar never applies its own step.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
