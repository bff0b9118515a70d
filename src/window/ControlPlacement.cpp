/*
 * Factories that create a control through Place, so it gets its object name and geometry, then
 * give it its designed text and settings.
 */
#include "ControlPlacement.h"

#include "window/widgets/EditBox.h"

#include <QLabel>

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = Place(new QLabel(text, parent), name, geometry);
    // Plain text, so any markup in a caption shows literally.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

EditBox* MakeEditBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* box = Place(new EditBox(parent), name, geometry);
    // The designed text, before anything listens to the box.
    box->setText(text);
    return box;
}
