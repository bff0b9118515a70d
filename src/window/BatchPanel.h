#pragma once

struct MainWindowControls;
class QWidget;

// The batch panel "分组框3" on the data page: the five edit boxes, the direction and the
// two picture buttons.
void BuildBatchPanel(QWidget* page, MainWindowControls& controls);
