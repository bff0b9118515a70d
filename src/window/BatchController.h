#pragma once
#include "BatchActions.h"

#include <QObject>
#include <QString>
#include <optional>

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
    // Lines without copies of their own take 编辑框_数量's.
    bool FillListRows(const CodeList& list) override;

    // The serial field takes the serial kept in "code.txt" (at start-up).
    void ShowKeptSerial();
    // 按钮_生成流水数据. While the serial field still shows the serial last read from or
    // written to "code.txt", the run continues from what the file holds by then, which
    // another window or a command line on the same folder may have moved on; a serial the
    // operator typed is taken as it stands.
    void GenerateSerialRows();
    // The serial field's text on the preview canvas.
    void RefreshPreview() override;

private:
    // Does the serial field still show the kept serial (perhaps as the box normalised it
    // when the focus left)?
    bool FieldShowsKeptSerial() const;
    // After a run, when 设置 校验 asks for it: one message listing the labels whose bars
    // do not read as their text; nothing when all do.
    void CheckLabels();

    LabelSession& session_;
    WindowSurface& window_;
    // The field's text when it last showed "code.txt"; none after a run that could not
    // rewrite the file, where the field goes on from its own text.
    std::optional<QString> keptSerial_;
};
