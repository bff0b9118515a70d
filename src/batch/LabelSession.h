#pragma once
#include "BatchFeedback.h"
#include "LabelExport.h"
#include "LabelImageList.h"
#include "LabelRun.h"
#include "ListRows.h"
#include "PreviewFrame.h"
#include "SerialRows.h"
#include "barcode/Code39.h"
#include "barcode/LabelCanvas.h"
#include "barcode/LabelRenderer.h"
#include "text/GbkText.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class CGridCtrl;

// One label session: everything a window or a command-line run works on between serial
// rows and a printed sheet (the pattern table, the preview canvas, the data table, the
// label sheet, the label pictures and the module scale) and the verbs both of them use to
// change it. The window binds its buttons and boxes to these verbs; `vennory sheet` calls
// them in a row. No widget is known here; what a run has to say goes to a BatchFeedback.
//
// A label run may let its caller process window events while it draws. For as long as it
// lasts, LabelRunInProgress() is true and the verbs that would draw over its canvas or
// rebuild its sheet (the preview, the layout editors, another run) do nothing.
class LabelSession {
public:
    // The pattern table filled, the module scale set, both tables in their designed look.
    // The data table gets its heading row from InitDataTable.
    LabelSession();
    ~LabelSession();
    LabelSession(const LabelSession&) = delete;
    LabelSession& operator=(const LabelSession&) = delete;

    int moduleScale() const { return moduleScale_; }
    const Code39PatternTable& patterns() const { return patterns_; }
    // The off-screen picture behind the preview "条型码".
    LabelCanvas& canvas() { return canvas_; }
    const LabelCanvas& canvas() const { return canvas_; }
    // "表格_数据" and "表格_排版".
    CGridCtrl& dataTable() { return *dataTable_; }
    const CGridCtrl& dataTable() const { return *dataTable_; }
    CGridCtrl& layoutTable() { return *layoutTable_; }
    const CGridCtrl& layoutTable() const { return *layoutTable_; }
    // Emptied and filled by a label run; read by the sheet layout and the export.
    LabelImageList& labelImages() { return labelImages_; }
    const LabelImageList& labelImages() const { return labelImages_; }
    // The texts of the last run's labels, one per picture (copies as they come), as the run
    // drew them: a print onto label stock draws each label anew from its text, and the
    // operator may edit the data table after the run without changing what it made.
    const QList<GbkText>& labelTexts() const { return labelTexts_; }

    // How a label is drawn in the given frame, with this session's scale, patterns and
    // label options.
    LabelRenderSettings RenderSettings(PreviewFrame frame) const;

    // The label options every later preview, label run and serial run follows (the page
    // 条码, or the command line's options for one run). Nothing already drawn changes.
    const LabelOptions& labelOptions() const { return labelOptions_; }
    void SetLabelOptions(const LabelOptions& options) { labelOptions_ = options; }

    // While a LabelRunScope lives, a label run is in progress. GenerateLabels holds one for
    // its whole run; a caller that wraps more around the run (an input guard) may hold its
    // own as well. Scopes nest.
    class LabelRunScope {
    public:
        explicit LabelRunScope(LabelSession& session) : session_(session) { ++session_.labelRunDepth_; }
        ~LabelRunScope() { --session_.labelRunDepth_; }
        LabelRunScope(const LabelRunScope&) = delete;
        LabelRunScope& operator=(const LabelRunScope&) = delete;

    private:
        LabelSession& session_;
    };
    bool LabelRunInProgress() const { return labelRunDepth_ > 0; }

    // --- Serial rows ---
    // The data table's three columns and heading row, with every row below it removed:
    // the state at start-up and after 清空 on the data page.
    void InitDataTable();
    // Inserts the serial rows of a run (see GenerateSerialRows in SerialRows.h); serials
    // keep their width when the inputs or the label options say so.
    SerialRunResult GenerateSerialRows(const SerialRunInputs& inputs, BatchFeedback& feedback);
    // The rows of a code list in place of the data table's (see FillListRows in ListRows.h).
    ListRunResult FillListRows(const CodeList& list, const GbkText& copies, BatchFeedback& feedback);

    // --- Preview ---
    // Draws the symbol of text on the canvas, centred in the frame. Nothing happens during
    // a label run: the sheet takes its cell size from the last label the run drew.
    void DrawPreview(const GbkText& text, PreviewFrame frame);
    // The same for the barcode text of the data table's cursor row; nothing without one.
    void DrawCursorRowPreview(PreviewFrame frame);

    // --- Labels and the sheet ---
    // Renders every copy of every data row and lays out the sheet in the columns the text
    // names when the pictures are done (asked only then: a window lets the operator change
    // it meanwhile). False when refused (too many labels, or a run already in progress),
    // with the pictures and the sheet untouched.
    bool GenerateLabels(PreviewFrame frame, const std::function<GbkText()>& columnCountText, BatchFeedback& feedback);
    bool GenerateLabels(PreviewFrame frame, const GbkText& columnCountText, BatchFeedback& feedback);
    // Reads every distinct picture of the last run back and lists the labels whose bars do
    // not say exactly their text (see CheckLabels). Nothing before a run or during one.
    std::vector<LabelFinding> CheckLabelRun() const;
    // Rebuilds the sheet from the pictures of the last run in `columns` columns.
    void LayoutLabelSheet(int columns, BatchFeedback& feedback);
    // The three layout editors: 行高, 列宽 and 列数 as their text reads. Nothing happens
    // during a label run, which lays the sheet out anew at its end.
    void ApplySheetRowHeightText(const GbkText& text);
    void ApplySheetColumnWidthText(const GbkText& text);
    void ApplySheetColumnCountText(const GbkText& text, BatchFeedback& feedback);

    // --- Export ---
    // The pictures of the last run as folder/1.jpg ... N.jpg.
    LabelExportOutcome ExportLabelImages(const QString& folder, BatchFeedback* feedback = nullptr) const;
    // The same in the format and with the names the choice asks for (ExportLabels).
    LabelExportOutcome ExportLabels(const QString& folder, const ExportChoice& choice,
                                    BatchFeedback* feedback = nullptr) const;

private:
    int moduleScale_ = kModuleScale;
    Code39PatternTable patterns_;
    LabelImageList labelImages_;
    QList<GbkText> labelTexts_;
    // The distinct pictures of the last run with their rows: they share the list's pixels.
    std::vector<DrawnLabel> drawnLabels_;
    LabelCanvas canvas_;
    std::unique_ptr<CGridCtrl> dataTable_;
    std::unique_ptr<CGridCtrl> layoutTable_;
    int labelRunDepth_ = 0;
    LabelOptions labelOptions_;
};
