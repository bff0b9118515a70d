#include "PreviewPainter.h"

#include "PageCalibration.h"
#include "PreviewMapping.h"
#include "gdi/PainterDeviceContext.h"

#include <QPainter>
#include <algorithm>

namespace {

// Logical units are tenths of a millimetre on the paper; the pixels of this many give the
// view's scale without the rounding of a single unit.
constexpr int kSpan = 10000;

// The grey desk and the paper with its shadow; answers where the paper lies.
PaperPlacement PaintDeskAndPaper(QPainter& painter, PainterDeviceContext& dc, QSize client, const PreviewPaint& frame)
{
    // The stock grey brush.
    if (frame.erase)
        painter.fillRect(QRect(QPoint(0, 0), client), QColor(128, 128, 128));
    const GRect clientLogical = dc.DPtoLP(GRect{0, 0, client.width(), client.height()});
    const PaperPlacement place = PlacePaper(frame.geometry, clientLogical.Width(), frame.horizontalPosition,
                                            frame.verticalPosition);
    // The paper: white inside a one-pixel black frame, as a GDI rectangle draws it.
    const GRect paper = dc.LPtoDP(place.paper);
    painter.fillRect(paper.ToQRect(), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(paper.left, paper.top, std::max(paper.Width() - 1, 0), std::max(paper.Height() - 1, 0)));
    const GdiBrush shadow{0x000000, {}};
    const GRect& p = place.paper;
    dc.FillRect({p.left + 20, p.bottom, p.right + 20, p.bottom + 20}, shadow);
    dc.FillRect({p.right, p.top + 20, p.right + 20, p.bottom + 20}, shadow);
    return place;
}

} // namespace

void PaintPreview(QPainter& painter, QSize client, const PreviewPaint& frame, CGridCtrl* table,
                  const PreviewPageRenderer& renderer)
{
    PainterDeviceContext dc(painter, frame.screen);
    SetPreviewMapping(dc, frame.zoom);
    const PaperPlacement place = PaintDeskAndPaper(painter, dc, client, frame);
    if (!table || !renderer)
        return;
    const GRect paper = dc.LPtoDP(place.paper);
    WritePreviewInputs(*table, frame.geometry, dc.LPtoDP(place.printableOrigin));
    const CalibratedPainting calibrated(painter, CalibrationTransform(frame.calibration, QPointF(paper.left, paper.top),
                                                                      dc.LogicalToDeviceX(kSpan) / double(kSpan),
                                                                      dc.LogicalToDeviceY(kSpan) / double(kSpan)));
    std::optional<PageBreaks> counted;
    const PageBreaks* breaks = frame.paperBreaks;
    if (breaks == nullptr) {
        counted = PaperPageBreaks(*table, frame.paper, frame.screen.logPixelsX);
        breaks = counted ? &*counted : nullptr;
    }
    renderer(*table, &dc, frame.page, breaks);
}

void PaintPreviewPages(QPainter& painter, QSize client, const PreviewPaint& frame, const PreviewPages& pages)
{
    PainterDeviceContext dc(painter, frame.screen);
    SetPreviewMapping(dc, frame.zoom);
    const PaperPlacement place = PaintDeskAndPaper(painter, dc, client, frame);
    const DeviceCaps& printer = frame.paper;
    if (!pages.draw || printer.logPixelsX <= 0 || printer.logPixelsY <= 0)
        return;
    const GRect paper = dc.LPtoDP(place.paper);
    const double pixelsPerTenthX = dc.LogicalToDeviceX(kSpan) / double(kSpan);
    const double pixelsPerTenthY = dc.LogicalToDeviceY(kSpan) / double(kSpan);
    // A printer's dot is as many tenths as the preview counts to its paper's size, so that the
    // printer's page covers the paper shown exactly.
    const double scaleX = pixelsPerTenthX * kPreviewTenthsPerInch / printer.logPixelsX;
    const double scaleY = pixelsPerTenthY * kPreviewTenthsPerInch / printer.logPixelsY;
    const QTransform onPaper(scaleX, 0, 0, scaleY, paper.left + printer.physicalOffsetX * scaleX,
                             paper.top + printer.physicalOffsetY * scaleY);
    const QTransform calibration = CalibrationTransform(frame.calibration, QPointF(paper.left, paper.top),
                                                        pixelsPerTenthX, pixelsPerTenthY);
    painter.save();
    painter.setTransform(onPaper * calibration, true);
    pages.draw(painter, frame.page, printer);
    painter.restore();
}
