#include "PreviewPainter.h"

#include "PageCalibration.h"
#include "PreviewMapping.h"
#include "gdi/PainterDeviceContext.h"

#include <QPainter>
#include <algorithm>

void PaintPreview(QPainter& painter, QSize client, const PreviewFrame& frame, CGridCtrl* table,
                  const PreviewPageRenderer& renderer)
{
    PainterDeviceContext dc(painter, frame.screen);
    SetPreviewMapping(dc, frame.zoom);
    // The stock grey brush.
    if (frame.erase)
        painter.fillRect(QRect(QPoint(0, 0), client), QColor(128, 128, 128));
    const GRect clientLogical = dc.DPtoLP(GRect{0, 0, client.width(), client.height()});
    const PaperPlacement place =
        PlacePaper(frame.geometry, clientLogical.Width(), frame.horizontalPosition, frame.verticalPosition);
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
    if (!table || !renderer)
        return;
    WritePreviewInputs(*table, frame.geometry, dc.LPtoDP(place.printableOrigin));
    // Logical units are tenths of a millimetre on the paper.
    constexpr int kSpan = 10000;
    const CalibratedPainting calibrated(
        painter, CalibrationTransform(frame.calibration, QPointF(paper.left, paper.top),
                                      dc.LogicalToDeviceX(kSpan) / double(kSpan),
                                      dc.LogicalToDeviceY(kSpan) / double(kSpan)));
    renderer(*table, &dc, frame.page, frame.paper);
}
