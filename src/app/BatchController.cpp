/*
 * Connects the batch panel of MainWindow to the batch library. Clicks gather the edit boxes' text
 * as GBK and pass it, with ApplicationState's tables and canvas, to the library's serial,
 * label-run and sheet functions. The buttons and toolbar are then set from the result.
 * labelRunInProgress_ is true only around the library's label run. While it is set, the layout
 * editors, a second run and the cursor-row preview do nothing, so nothing touches the canvas or
 * the sheet during the run.
 */
#include "BatchController.h"

#include "ApplicationState.h"
#include "BatchFeedbackOnWindow.h"
#include "EditBox.h"
#include "LabelRunInputGuard.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PictureButton.h"
#include "ToolbarEnableSets.h"
#include "batch/DataTable.h"
#include "batch/LabelRun.h"
#include "batch/LabelSheet.h"
#include "batch/SerialRows.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

// The batch library takes text as GBK, so every box's text is converted here.
GbkText TextOf(const EditBox* box) { return QStringToGbk(box->text()); }

} // namespace

BatchController::BatchController(MainWindow& window) : window_(window)
{
    const MainWindowControls& controls = window_.controls();
    connect(controls.generateSerialButton, &PictureButton::clicked, this, [this] { GenerateSerialRows(); });
    connect(controls.generateLabelsButton, &PictureButton::clicked, this, [this] { GenerateLabels(); });

    // The layout editors act on the sheet as it stands. During a label run they wait: the
    // run lays the sheet out anew at its end, with the column count the box then holds.
    CGridCtrl& sheet = *window_.state().layoutTable;
    // The sheet reference stays valid in these lambdas because the layout table is owned by
    // ApplicationState, not by the window.
    connect(controls.rowHeightField, &EditBox::changed, this, [this, &sheet](const QString& text) {
        if (!labelRunInProgress_)
            ApplySheetRowHeightText(sheet, QStringToGbk(text));
    });
    connect(controls.columnWidthField, &EditBox::changed, this, [this, &sheet](const QString& text) {
        if (!labelRunInProgress_)
            ApplySheetColumnWidthText(sheet, QStringToGbk(text));
    });
    connect(controls.columnCountField, &EditBox::changed, this, [this](const QString& text) {
        if (!labelRunInProgress_)
            LayoutLabelSheet(SheetColumnsFromEditorText(QStringToGbk(text)));
    });

    window_.state().dataTable->Events().cursorMoved = [this] { PreviewCursorRow(); };
}

BatchController::~BatchController() { window_.state().dataTable->Events().cursorMoved = {}; }

void BatchController::InitDataTable() { ::InitDataTable(*window_.state().dataTable); }

void BatchController::GenerateSerialRows()
{
    const MainWindowControls& controls = window_.controls();
    SerialRunInputs inputs;
    inputs.serial = TextOf(controls.serialField);
    inputs.prefix = TextOf(controls.prefixField);
    inputs.suffix = TextOf(controls.suffixField);
    inputs.rowCount = TextOf(controls.rowCountField);
    inputs.copies = TextOf(controls.copiesField);
    // A checked increasing button gives step +1; otherwise the serial counts down by 1.
    inputs.step = controls.increasingButton->isChecked() ? 1 : -1;
    inputs.serialNumberFile = window_.home().SerialNumberFile();

    BatchFeedbackOnWindow feedback(window_);
    // When the library reports that it did not run, the buttons and toolbar stay as they were.
    if (!::GenerateSerialRows(*window_.state().dataTable, inputs, feedback).ran)
        return;
    // A completed serial run enables label generation and switches the toolbar to its
    // serial-generation set.
    controls.generateLabelsButton->setEnabled(true);
    window_.SetToolbarEnables(ToolbarEnableSets::kSerialGeneration);
}

void BatchController::GenerateLabels()
{
    // A call made while a run is underway returns at once.
    if (labelRunInProgress_)
        return;
    const MainWindowControls& controls = window_.controls();
    ApplicationState& state = window_.state();

    // Both buttons' states are recorded first, so a refused run can restore them exactly.
    const bool serialButtonWasEnabled = controls.generateSerialButton->isEnabled();
    const bool labelsButtonWasEnabled = controls.generateLabelsButton->isEnabled();
    controls.generateLabelsButton->setEnabled(false);
    controls.generateSerialButton->setEnabled(false);

    LabelRenderSettings settings;
    settings.moduleScale = state.moduleScale;
    settings.patterns = &state.patterns;
    settings.frameWidth = controls.previewFrame->width();
    settings.dpiY = ScreenDpiY(window_);

    bool ran = false;
    {
        // The flag is set only for the span of the library call; the editor handlers and
        // PreviewCursorRow read it.
        labelRunInProgress_ = true;
        const LabelRunInputGuard guard({controls.dataTable, controls.serialField});
        BatchFeedbackOnWindow feedback(window_);
        // The column count goes in as a reader rather than as text, so the library reads the box
        // when it lays out the sheet.
        ran = ::GenerateLabels(
            *state.dataTable, *state.layoutTable, state.canvas, settings,
            [&controls] { return TextOf(controls.columnCountField); }, state.labelImages, feedback);
        labelRunInProgress_ = false;
    }
    if (!ran) {
        // Refused before anything was drawn: the panel stays as it was.
        controls.generateSerialButton->setEnabled(serialButtonWasEnabled);
        controls.generateLabelsButton->setEnabled(labelsButtonWasEnabled);
        return;
    }
    // On success, the two panel buttons stay disabled; the toolbar switches to its label set and
    // the layout editors appear.
    window_.SetToolbarEnables(ToolbarEnableSets::kLabelGeneration);
    controls.layoutEditors->show();
}

void BatchController::LayoutLabelSheet(int columns)
{
    ApplicationState& state = window_.state();
    // The sheet takes the pictures of the last run and the canvas's current size.
    BatchFeedbackOnWindow feedback(window_);
    ::LayoutLabelSheet(*state.layoutTable, state.labelImages, columns, state.canvas.size(), feedback);
}

void BatchController::PreviewCursorRow()
{
    // A click into the table during a label run must not draw over the label being made.
    if (labelRunInProgress_)
        return;
    // Without cursor-row text, the preview is left as it is.
    const std::optional<GbkText> text = CursorRowText(*window_.state().dataTable);
    if (!text)
        return;
    ApplicationState& state = window_.state();
    // Uses the same scale, patterns, frame width and screen DPI as the serial-field preview.
    RenderBarcode(state.moduleScale, *text, state.canvas, window_.controls().previewFrame->width(), state.patterns,
                  ScreenDpiY(window_));
}
