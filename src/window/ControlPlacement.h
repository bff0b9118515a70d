#pragma once
#include <QRect>
#include <QString>

class EditBox;
class QLabel;
class QWidget;

// How every builder of the main window puts a control in its designed place.

// Names the widget and puts it at geometry in its parent's client area.
template <class Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(geometry);
    return widget;
}

// A plain-text caption, left and top aligned.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// An edit box holding its designed text before anything listens to it.
EditBox* MakeEditBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
