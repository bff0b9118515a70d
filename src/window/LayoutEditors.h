#pragma once

struct MainWindowControls;
class QWidget;

// "图片框" beside the toolbar: the three layout editors of the sheet (行高, 列宽, 列数) with
// their spin buttons, hidden until the layout page is shown.
void BuildLayoutEditors(QWidget* window, MainWindowControls& controls);
