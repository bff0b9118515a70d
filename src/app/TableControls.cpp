#include "TableControls.h"

#include <QFrame>

QWidget* CreateTableControl(CGridCtrl& /*table*/, const QString& name, QWidget* parent,
                            const QRect& geometry)
{
    // Until the grid widget arrives, a framed white area holds the table's place.
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    frame->setPalette(palette);
    frame->setGeometry(geometry);
    return frame;
}
