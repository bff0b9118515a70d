#pragma once
#include "MainWindowControls.h"

class LabelCanvas;
class LabelSession;
class QWidget;

// The main window is built in bands, top to bottom, each by one function (the batch panel
// and the layout editors in files of their own). Creation order is stacking order: a later
// control lies above an earlier one where they overlap.

// Banner with its links, preview frame with the canvas, the "条码知识" box, the upper dividers.
void BuildHeader(QWidget* window, const LabelCanvas& canvas, MainWindowControls& controls);
// The toolbar.
void BuildToolbarBand(QWidget* window, MainWindowControls& controls);
// "选择夹" with both tables and the batch panel.
void BuildPages(QWidget* window, LabelSession& session, MainWindowControls& controls);
// The lower divider and the progress bar; the tables of BuildPages end above the divider.
void BuildProgressBand(QWidget* window, MainWindowControls& controls);
