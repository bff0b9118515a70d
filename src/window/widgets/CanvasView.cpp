/*
 * Mirrors a LabelCanvas 1:1: takes over its place and size, and paints its image into each damaged
 * area.
 */
#include "CanvasView.h"

#include "barcode/LabelCanvas.h"

#include <QPaintEvent>
#include <QPainter>

CanvasView::CanvasView(const LabelCanvas& canvas, QWidget* frame) : QWidget(frame), canvas_(canvas)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SyncWithCanvas();
}

void CanvasView::SyncWithCanvas()
{
    const QRect wanted(canvas_.position(), canvas_.size());
    // Geometry is set only when it differs, but a repaint is always asked for, since the picture
    // may have changed.
    if (geometry() != wanted)
        setGeometry(wanted);
    update();
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Copies only the damaged area, at identical coordinates in the widget and the image.
    painter.drawImage(event->rect(), canvas_.image(), event->rect());
}
