#pragma once
#include "BatchActions.h"

#include <QObject>

class LabelSession;
class WindowSurface;

// The batch panel at work: 按钮_生成流水数据 and 按钮_生成条形码, the three layout editors of
// the label sheet, and the preview of the serial field and of the data table's cursor row.
// The work itself is the label session's, which the command line runs too; this class
// reads the boxes and shows progress, messages and the resulting states on the window.
class BatchController : public QObject, public BatchActions {
    Q_OBJECT
public:
    // Binds the buttons, the serial field, the layout editors and the cursor event of
    // "表格_数据"; the destructor unbinds the table event (the session outlives the window).
    BatchController(LabelSession& session, WindowSurface& window);
    ~BatchController() override;

    void InitDataTable() override;
    void GenerateLabels() override;

    // 按钮_生成流水数据.
    void GenerateSerialRows();
    // The serial field's text on the preview canvas.
    void RefreshPreview();

private:
    LabelSession& session_;
    WindowSurface& window_;
};
