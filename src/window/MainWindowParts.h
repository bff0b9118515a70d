#pragma once
#include "MainWindowControls.h"

#include <QRect>
#include <QString>

class LabelCanvas;
class LabelSession;
class QWidget;

// The main window is built in bands, top to bottom, each by one function. Creation order
// is stacking order: a later control lies above an earlier one where they overlap.

// Banner with its links, preview frame with the canvas, the "条码知识" box, the upper dividers.
void BuildHeader(QWidget* window, const LabelCanvas& canvas, MainWindowControls& controls);
// The toolbar.
void BuildToolbarBand(QWidget* window, MainWindowControls& controls);
// "图片框" with the three layout editors and their spin buttons.
void BuildLayoutEditors(QWidget* window, MainWindowControls& controls);
// "选择夹" with both tables and the batch panel.
void BuildPages(QWidget* window, LabelSession& session, MainWindowControls& controls);
// The batch panel "分组框3" on the data page.
void BuildBatchPanel(QWidget* page, MainWindowControls& controls);
// The lower divider and the progress bar; the tables of BuildPages end above the divider.
void BuildProgressBand(QWidget* window, MainWindowControls& controls);

// Names the widget and puts it at geometry in its parent's client area.
template <class Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(geometry);
    return widget;
}

class QLabel;
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
class EditBox;
EditBox* MakeEditBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
