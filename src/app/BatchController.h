#pragma once
#include "BatchActions.h"

#include <QObject>

class MainWindow;
class LabelRunInputGuard;

// The batch panel at work: 按钮_生成流水数据 and 按钮_生成条形码, the three layout editors of
// the label sheet, and the preview of the data table's cursor row. The serial rows, the
// label pictures and the sheet come from the batch library, which the command line runs
// too; this class reads the boxes and shows progress, messages and the resulting states on
// the window.
class BatchController : public QObject, public BatchActions {
    Q_OBJECT
public:
    // Binds the buttons, the layout editors and the cursor event of "表格_数据"; the
    // destructor unbinds the table event (the table outlives the window).
    explicit BatchController(MainWindow& window);
    ~BatchController() override;

    void InitDataTable() override;
    void GenerateLabels() override;
    bool LabelRunInProgress() const override { return labelRunInProgress_; }

    // 按钮_生成流水数据.
    void GenerateSerialRows();
    // Rebuilds the sheet from the pictures of the last label run in `columns` columns and
    // shows the layout page.
    void LayoutLabelSheet(int columns);

private:
    void PreviewCursorRow();

    MainWindow& window_;
    bool labelRunInProgress_ = false;
};
