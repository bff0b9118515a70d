#pragma once
#include "print/PaperGeometry.h"
#include "print/PreviewPageRender.h"
#include "print/PreviewPages.h"
#include "print/PreviewScroll.h"
#include "print/PreviewZoom.h"
#include "settings/PrinterCalibration.h"

#include <QWidget>
#include <optional>

class CGridCtrl;
class QScrollBar;

// The page view of the print preview: the current page of a table on white paper with
// its shadow, on a grey desk, at a zoom, with both scroll bars and the wheel. It keeps no
// picture of the page: every paint draws the page through the same renderer as the
// printer. The pages themselves are counted once per layout, as the printer counts them
// (PaperPageBreaks): again only when the table, the paper or the margins change.
class CPreviewDlg : public QWidget {
    Q_OBJECT
public:
    explicit CPreviewDlg(QWidget* parent = nullptr);

    void SetTable(CGridCtrl* table, PreviewPageRenderer renderer);
    // Pages that are not the table's (a print onto label stock), drawn in place of its pages;
    // they must outlive the view. Null: the table's pages again.
    void SetPages(const PreviewPages* pages) { pages_ = pages; }
    // The table's layout changed (its margins): the pages are counted again.
    void Repaginate() { breaks_.reset(); }
    // How many pages there are, from the count of the layout, never from a paint.
    int PageCount();
    void SetPage(int page) { page_ = page; }
    int Page() const { return page_; }

    // 放大 / 缩小: a step within 300..3000.
    void ZoomStep(int amount);
    // 等宽 / 等高 run it twice: the second pass sees the scroll bars the first one left.
    void Fit(PreviewZoom::FitMode mode);
    int Zoom() const { return zoom_; }
    void SetZoomChosen() { zoomChosen_ = true; }
    bool ZoomChosen() const { return zoomChosen_; }

    // The paper of the given printer (nothing: no printer, A4).
    void ReadPaperGeometry(const std::optional<DeviceCaps>& printerCaps, const PrinterCalibration& calibration = {});
    const PaperGeometry& Geometry() const { return geometry_; }
    // The printer the pages are meant for: the one read last, else A4.
    const DeviceCaps& PaperCaps() const { return paperCaps_; }

    void RecomputeScrollBars();
    const PreviewScroller& Scroller() const { return scroller_; }
    void ScrollVertical(ScrollRequest request);
    void ScrollHorizontal(ScrollRequest request);
    // The keys that scroll the page (Page Up and Down, Home, End, the arrows), wherever the
    // focus is in the preview; false for any other key.
    bool ScrollForKey(int key);
    QScrollBar* VerticalBar() const { return vbar_; }
    QScrollBar* HorizontalBar() const { return hbar_; }

    // The area inside the scroll bars, in pixels.
    QRect ClientRect() const;
    // Draws the view's client area onto any painter: the desk, the paper and the page.
    void PaintClient(QPainter& painter, QSize client);

    // The screen's resolution the view measures with.
    DeviceCaps ScreenCaps() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutScrollBars(bool vertical, bool horizontal);
    void SyncScrollBars();
    void Apply(const ScrollOutcome& outcome);
    void OnBarAction(bool vertical, int action);
    QSize ClientLogicalSize() const;
    // The table's pages on the paper, counted when first needed after a change of layout;
    // null when the paper cannot paginate (the view then paginates at its zoom).
    const PageBreaks* PaperBreaks();
    // The printable size the renderer reads from the table in preview mode.
    void WritePaperInputs();
    // Such a view's own count: its layout at the zoom, without drawing.
    int OwnPageCount();

    CGridCtrl* table_ = nullptr;
    PreviewPageRenderer renderer_;
    const PreviewPages* pages_ = nullptr;
    int page_ = 1;
    int zoom_ = PreviewZoom::kInitial;
    bool zoomChosen_ = false;
    PaperGeometry geometry_;
    DeviceCaps paperCaps_ = A4PaperCaps();
    PrinterCalibration calibration_;
    PreviewScroller scroller_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    bool syncing_ = false;
    // Counted for one screen resolution: the display scale takes part in the layout.
    struct CountedBreaks {
        std::optional<PageBreaks> breaks;
        int screenDpiX = 0;
    };
    std::optional<CountedBreaks> breaks_;
};
