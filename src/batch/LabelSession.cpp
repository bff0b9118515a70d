/*
 * Implements LabelSession's verbs by forwarding to the free functions over the session's own
 * tables, canvas, pattern table and label lists. RenderSettings joins the session's module scale,
 * patterns and label options with the caller's frame for every drawing. Each verb that draws on
 * the canvas or rebuilds the sheet first checks LabelRunInProgress and does nothing during a run.
 * GenerateLabels holds a LabelRunScope for its whole run, so those checks hold while the run
 * processes events. The run refills labelImages_, labelTexts_ and drawnLabels_, which the check
 * and the exports later read.
 */
#include "LabelSession.h"

#include "DataTable.h"
#include "LabelSheet.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

LabelSession::LabelSession()
    : dataTable_(CreateDesignedTable(DataTableDesign())), layoutTable_(CreateDesignedTable(LayoutTableDesign()))
{
    FillPatternTable(patterns_);
}

LabelSession::~LabelSession() = default;

LabelRenderSettings LabelSession::RenderSettings(PreviewFrame frame) const
{
    LabelRenderSettings settings;
    settings.moduleScale = moduleScale_;
    // The settings point at patterns_, so they must not outlive this session.
    settings.patterns = &patterns_;
    settings.frameWidth = frame.width;
    settings.dpiY = frame.dpiY;
    settings.options = labelOptions_;
    return settings;
}

void LabelSession::InitDataTable() { ::InitDataTable(*dataTable_); }

SerialRunResult LabelSession::GenerateSerialRows(const SerialRunInputs& inputs, BatchFeedback& feedback)
{
    SerialRunInputs withOptions = inputs;
    // Either the inputs or the session's options can ask to keep the width; the inputs cannot turn
    // it off when the options set it.
    withOptions.keepWidth = inputs.keepWidth || labelOptions_.keepWidth;
    return ::GenerateSerialRows(*dataTable_, withOptions, feedback);
}

ListRunResult LabelSession::FillListRows(const CodeList& list, const GbkText& copies, BatchFeedback& feedback)
{
    return ::FillListRows(*dataTable_, list, copies, feedback);
}

void LabelSession::DrawPreview(const GbkText& text, PreviewFrame frame)
{
    if (LabelRunInProgress())
        return;
    DrawLabel(RenderSettings(frame), text, canvas_);
}

void LabelSession::DrawCursorRowPreview(PreviewFrame frame)
{
    if (const std::optional<GbkText> text = CursorRowText(*dataTable_))
        DrawPreview(*text, frame);
}

bool LabelSession::GenerateLabels(PreviewFrame frame, const std::function<GbkText()>& columnCountText,
                                  BatchFeedback& feedback)
{
    if (LabelRunInProgress())
        return false;
    // Taken before the run starts, so a GenerateLabels reached from events the run processes
    // returns false. It is released on every return.
    const LabelRunScope run(*this);
    return ::GenerateLabels(*dataTable_, *layoutTable_, canvas_, RenderSettings(frame), columnCountText, labelImages_,
                            feedback, &labelTexts_, &drawnLabels_);
}

std::vector<LabelFinding> LabelSession::CheckLabelRun() const
{
    // drawnLabels_ is being refilled during a run, so nothing is read from it until the run ends.
    if (LabelRunInProgress())
        return {};
    // The bars of a label made with Full ASCII or a check character say the text only when
    // read as such a label is meant to be read.
    Code39ReadOptions options;
    options.fullAscii = labelOptions_.fullAscii;
    options.checkChar = labelOptions_.checkCharacter;
    return CheckLabels(drawnLabels_, options);
}

bool LabelSession::GenerateLabels(PreviewFrame frame, const GbkText& columnCountText, BatchFeedback& feedback)
{
    // The lambda captures the text by reference, which is sound because it is only called within
    // this call.
    return GenerateLabels(
        frame, [&columnCountText] { return columnCountText; }, feedback);
}

void LabelSession::LayoutLabelSheet(int columns, BatchFeedback& feedback)
{
    if (LabelRunInProgress())
        return;
    ::LayoutLabelSheet(*layoutTable_, labelImages_, columns, canvas_.size(), feedback);
}

void LabelSession::ApplySheetRowHeightText(const GbkText& text)
{
    if (!LabelRunInProgress())
        ::ApplySheetRowHeightText(*layoutTable_, text);
}

void LabelSession::ApplySheetColumnWidthText(const GbkText& text)
{
    if (!LabelRunInProgress())
        ::ApplySheetColumnWidthText(*layoutTable_, text);
}

void LabelSession::ApplySheetColumnCountText(const GbkText& text, BatchFeedback& feedback)
{
    // The editor's text is clamped to an int, whereas a run's column text is truncated. During a
    // run, LayoutLabelSheet returns without changing the sheet.
    LayoutLabelSheet(SheetColumnsFromEditorText(text), feedback);
}

LabelExportOutcome LabelSession::ExportLabelImages(const QString& folder, BatchFeedback* feedback) const
{
    return ::ExportLabelImages(labelImages_, folder, feedback);
}

LabelExportOutcome LabelSession::ExportLabels(const QString& folder, const ExportChoice& choice,
                                              BatchFeedback* feedback) const
{
    // The run appends one text per picture, so the two lists line up index for index.
    return ::ExportLabels(labelImages_, labelTexts_, folder, choice, feedback);
}
