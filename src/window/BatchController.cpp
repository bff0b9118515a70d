#include "BatchController.h"

#include "BatchFeedbackOnWindow.h"
#include "LabelRunInputGuard.h"
#include "ToolbarEnableSets.h"
#include "WindowSurface.h"
#include "batch/LabelSession.h"
#include "home/ProgramDirectory.h"
#include "home/SerialNumberFile.h"
#include "settings/VerifyChoice.h"
#include "table/model/GridCtrl.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/IntegerText.h"
#include "window/widgets/PictureButton.h"
#include "window/widgets/UiPrompts.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

GbkText TextOf(const EditBox* box) { return QStringToGbk(box->text()); }

} // namespace

BatchController::BatchController(LabelSession& session, WindowSurface& window) : session_(session), window_(window)
{
    const MainWindowControls& controls = window_.controls();
    connect(controls.generateSerialButton, &PictureButton::clicked, this, [this] { GenerateSerialRows(); });
    connect(controls.generateLabelsButton, &PictureButton::clicked, this, [this] { GenerateLabels(); });
    connect(controls.serialField, &EditBox::changed, this, [this] { RefreshPreview(); });

    // The layout editors act on the sheet as it stands. During a label run the session
    // leaves them waiting: the run lays the sheet out anew at its end, with the column
    // count the box then holds.
    connect(controls.rowHeightField, &EditBox::changed, this,
            [this](const QString& text) { session_.ApplySheetRowHeightText(QStringToGbk(text)); });
    connect(controls.columnWidthField, &EditBox::changed, this,
            [this](const QString& text) { session_.ApplySheetColumnWidthText(QStringToGbk(text)); });
    connect(controls.columnCountField, &EditBox::changed, this, [this](const QString& text) {
        BatchFeedbackOnWindow feedback(window_);
        session_.ApplySheetColumnCountText(QStringToGbk(text), feedback);
    });

    session_.dataTable().Events().cursorMoved = [this] { session_.DrawCursorRowPreview(window_.previewFrame()); };
}

BatchController::~BatchController() { session_.dataTable().Events().cursorMoved = {}; }

void BatchController::InitDataTable() { session_.InitDataTable(); }

void BatchController::RefreshPreview()
{
    session_.DrawPreview(TextOf(window_.controls().serialField), window_.previewFrame());
}

void BatchController::ShowKeptSerial()
{
    EditBox* field = window_.controls().serialField;
    // The field's change event draws the preview.
    field->SetText(GbkToQString(ReadSerialNumberFile(window_.home().SerialNumberFile())));
    keptSerial_ = field->text();
}

bool BatchController::FieldShowsKeptSerial() const
{
    if (!keptSerial_)
        return false;
    const QString text = window_.controls().serialField->text();
    return text == *keptSerial_ || text == NormaliseIntegerText(*keptSerial_);
}

void BatchController::GenerateSerialRows()
{
    const MainWindowControls& controls = window_.controls();
    SerialRunInputs inputs;
    inputs.serial = TextOf(controls.serialField);
    inputs.prefix = TextOf(controls.prefixField);
    inputs.suffix = TextOf(controls.suffixField);
    inputs.rowCount = TextOf(controls.rowCountField);
    inputs.copies = TextOf(controls.copiesField);
    inputs.step = controls.increasingButton->isChecked() ? 1 : -1;
    inputs.serialNumberFile = window_.home().SerialNumberFile();
    inputs.continueKeptSequence = FieldShowsKeptSerial();

    BatchFeedbackOnWindow feedback(window_);
    const SerialRunResult result = session_.GenerateSerialRows(inputs, feedback);
    if (!result.ran)
        return;
    keptSerial_ = result.serialNumberFileWritten ? std::optional(controls.serialField->text()) : std::nullopt;
    controls.generateLabelsButton->setEnabled(true);
    window_.SetToolbarEnables(ToolbarEnableSets::kSerialGeneration);
    if (!result.serialNumberFileWritten)
        feedback.Refuse(SerialNumberNotSavedMessage(), std::nullopt);
}

bool BatchController::FillListRows(const CodeList& list)
{
    const MainWindowControls& controls = window_.controls();
    BatchFeedbackOnWindow feedback(window_);
    if (!session_.FillListRows(list, TextOf(controls.copiesField), feedback).ran)
        return false;
    controls.generateLabelsButton->setEnabled(true);
    window_.SetToolbarEnables(ToolbarEnableSets::kSerialGeneration);
    return true;
}

void BatchController::GenerateLabels()
{
    const MainWindowControls& controls = window_.controls();
    const bool serialButtonWasEnabled = controls.generateSerialButton->isEnabled();
    const bool labelsButtonWasEnabled = controls.generateLabelsButton->isEnabled();
    controls.generateLabelsButton->setEnabled(false);
    controls.generateSerialButton->setEnabled(false);

    bool ran = false;
    {
        const LabelRunInputGuard guard({controls.dataTable, controls.serialField});
        BatchFeedbackOnWindow feedback(window_);
        ran = session_.GenerateLabels(
            window_.previewFrame(), [&controls] { return TextOf(controls.columnCountField); }, feedback);
    }
    if (!ran) {
        // Refused before anything was drawn (or a run is already going on): the panel
        // stays as it was.
        controls.generateSerialButton->setEnabled(serialButtonWasEnabled);
        controls.generateLabelsButton->setEnabled(labelsButtonWasEnabled);
        return;
    }
    window_.SetToolbarEnables(ToolbarEnableSets::kLabelGeneration);
    controls.layoutEditors->show();
    CheckLabels();
}

void BatchController::CheckLabels()
{
    // Read when the run ends, so that a change in 设置 counts from the next run on.
    if (!VerifyChoiceStore().Load().labels)
        return;
    // The sheet stays as made and the rows as they are: the operator decides whether a
    // label that scans as something else may go out.
    const QString message = LabelFindingsMessage(session_.CheckLabelRun());
    if (!message.isEmpty())
        window_.prompts().ShowMessage(QStringLiteral("信息："), message, MessageIcon::Exclamation, MessageButtons::Ok);
}
