#pragma once
#include <QWidget>

class LabelCanvas;

// The on-screen mirror of the drawing canvas "条型码": shows the canvas picture pixel for
// pixel at the canvas's place in its frame. Mouse input on it does nothing.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    CanvasView(const LabelCanvas& canvas, QWidget* frame);

    // Takes over the canvas's current size and position and repaints.
    void SyncWithCanvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LabelCanvas& canvas_;
};
