#include "LabelRun.h"

#include "DataTable.h"
#include "LabelDrawAhead.h"
#include "LabelSheet.h"
#include "barcode/LabelCanvas.h"
#include "table/model/GridCell.h"
#include "table/model/GridCtrl.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

// Size of the label of text: the canvas is as many pixels wide as RenderBarcode draws
// (two per module at the default ratio) and trunc(scale * 5) high, each side within the
// canvas limit.
QSize LabelPictureSize(const GbkText& text, const LabelRenderSettings& settings)
{
    const int64_t units = BuildModuleString(*settings.patterns, text, settings.options).size();
    const int64_t unitWidth = ModuleGeometryFor(settings.options.ratio).pixelsPerUnit;
    const int64_t width = std::clamp<int64_t>(units * unitWidth, 0, LabelCanvas::kMaxSide);
    const int64_t height = std::clamp<int64_t>(int64_t(std::trunc(settings.moduleScale * 5.0)), 0,
                                               LabelCanvas::kMaxSide);
    return QSize(int(width), int(height));
}

// A label as the run holds it: one bit a pixel, rows padded to 4 bytes, and the picture's
// own bookkeeping. Labels are drawn black on white without smoothing, so every label is a
// two-colour picture (CompactPicture).
constexpr int64_t kPictureOverhead = 256;
int64_t HeldLabelBytes(QSize size)
{
    const int64_t stride = ((int64_t(size.width()) + 31) / 32) * 4;
    return stride * size.height() + kPictureOverhead;
}

// What one more copy of a picture costs: its list entry and its sheet cell with the shared
// picture's handle, each with the allocator's bookkeeping.
constexpr int64_t kAllocationOverhead = 16;
constexpr int64_t kBytesPerLabel = int64_t(sizeof(QImage)) + int64_t(sizeof(CGridCell)) + int64_t(sizeof(QImage))
                                   + int64_t(sizeof(void*)) + 3 * kAllocationOverhead;

int DataRowCount(const CGridCtrl& dataTable) { return dataTable.ReadProperty(GridProperty::RowCount) - 1; }

// A data row that makes labels, read and parsed once for what a run works out before its
// first label: what it needs and which labels a second thread may draw.
struct LabelledRow {
    int row = 0;
    GbkText text;
    int64_t copies = 0;
};

std::vector<LabelledRow> LabelledRows(const CGridCtrl& dataTable)
{
    std::vector<LabelledRow> labelled;
    const int rows = DataRowCount(dataTable);
    for (int row = 1; row <= rows; ++row) {
        const int64_t copies = DataRowCopies(dataTable, row);
        if (copies > 0)
            labelled.push_back({row, DataRowText(dataTable, row), copies});
    }
    return labelled;
}

LabelRunNeeds PlanFor(const std::vector<LabelledRow>& labelled, const LabelRenderSettings& settings)
{
    // Summed as doubles: copies cells can ask for more than 64 bits of labels.
    double labels = 0;
    double pictureBytes = 0;
    for (const LabelledRow& row : labelled) {
        labels += double(row.copies);
        pictureBytes += double(HeldLabelBytes(LabelPictureSize(row.text, settings)));
    }
    const auto clamped = [](double value) { return value >= 9.0e18 ? INT64_MAX : int64_t(value); };
    LabelRunNeeds needs;
    needs.labels = clamped(labels);
    needs.pictureBytes = clamped(pictureBytes);
    needs.bytes = clamped(pictureBytes + labels * double(kBytesPerLabel));
    return needs;
}

} // namespace

QString TooManyLabelsMessage() { return QStringLiteral("抱歉~ 条码数量太多!"); }

int64_t DataRowCopies(const CGridCtrl& dataTable, int row)
{
    return TruncateToInt64(ReadTextAsNumber(DataRowCopiesText(dataTable, row)));
}

LabelRunNeeds PlannedLabelRun(const CGridCtrl& dataTable, const LabelRenderSettings& settings)
{
    return PlanFor(LabelledRows(dataTable), settings);
}

int64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return int64_t(2) << 30;
    return double(pages) * double(pageSize) >= 9.0e18 ? INT64_MAX : int64_t(pages) * int64_t(pageSize);
}

bool LabelRunFits(const LabelRunNeeds& needs, int64_t physicalMemoryBytes)
{
    return needs.labels <= std::numeric_limits<int>::max() && needs.bytes <= physicalMemoryBytes / 4;
}

namespace {

// The rows whose labels a second thread draws: every other row with copies as the table
// stood when the run began, counted back from the last one, which the run draws itself so
// that its canvas ends with the last label as a serial run's does.
std::vector<LabelDrawAhead::Job> DrawAheadJobs(const std::vector<LabelledRow>& labelled)
{
    std::vector<LabelDrawAhead::Job> jobs;
    for (size_t i = 0; i < labelled.size(); ++i)
        if ((labelled.size() - 1 - i) % 2 == 1)
            jobs.push_back({labelled[i].row, labelled[i].text});
    return jobs;
}

void RenderLabels(const CGridCtrl& dataTable, const std::vector<LabelledRow>& labelledAtStart, LabelCanvas& canvas,
                  const LabelRenderSettings& settings, LabelImageList& images, BatchFeedback& feedback,
                  QList<GbkText>* texts, std::vector<DrawnLabel>* drawn);

} // namespace

QList<GbkText> LabelRunTexts(const CGridCtrl& dataTable)
{
    QList<GbkText> texts;
    const int rows = DataRowCount(dataTable);
    for (int row = 1; row <= rows; ++row) {
        const int64_t copies = DataRowCopies(dataTable, row);
        if (copies <= 0)
            continue;
        const GbkText text = DataRowText(dataTable, row);
        for (int64_t copy = 1; copy <= copies; ++copy)
            texts.append(text);
    }
    return texts;
}

void RenderLabelImages(const CGridCtrl& dataTable, LabelCanvas& canvas, const LabelRenderSettings& settings,
                       LabelImageList& images, BatchFeedback& feedback, QList<GbkText>* texts,
                       std::vector<DrawnLabel>* drawn)
{
    RenderLabels(dataTable, LabelledRows(dataTable), canvas, settings, images, feedback, texts, drawn);
}

namespace {

void RenderLabels(const CGridCtrl& dataTable, const std::vector<LabelledRow>& labelledAtStart, LabelCanvas& canvas,
                  const LabelRenderSettings& settings, LabelImageList& images, BatchFeedback& feedback,
                  QList<GbkText>* texts, std::vector<DrawnLabel>* drawn)
{
    images.clear();
    if (texts)
        texts->clear();
    if (drawn)
        drawn->clear();
    const int rows = DataRowCount(dataTable);
    feedback.SetProgressMaximum(std::max(rows, 0));
    std::optional<LabelDrawAhead> ahead;
    if (settings.drawAhead && LabelDrawingInParallel() && rows > 1)
        ahead.emplace(settings, DrawAheadJobs(labelledAtStart));

    for (int row = 1; row <= rows; ++row) {
        // Read as the row stands now: the operator's edits while the run processes events
        // count, and a label drawn ahead for another text is not taken.
        const GbkText text = DataRowText(dataTable, row);
        const int64_t copies = DataRowCopies(dataTable, row);
        if (copies > 0) {
            std::optional<QImage> picture = ahead ? ahead->Take(row, text) : std::nullopt;
            if (!picture) {
                // Drawing the same text again gives the same pixels, so the copies share one
                // picture: drawn and captured once, before any event can touch the canvas.
                DrawLabel(settings, text, canvas);
                picture = CaptureLabelImage(canvas);
            }
            if (drawn)
                drawn->push_back({row, text, copies, *picture});
            for (int64_t copy = 1; copy <= copies; ++copy) {
                images.append(*picture);
                if (texts)
                    texts->append(text);
                feedback.ProcessPendingEvents();
            }
        }
        feedback.SetProgress(row + 1);
    }
}

} // namespace

bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const GbkText& columnCountText, LabelImageList& images,
                    BatchFeedback& feedback, QList<GbkText>* texts, std::vector<DrawnLabel>* drawn)
{
    return GenerateLabels(
        dataTable, layoutTable, canvas, settings, [&columnCountText] { return columnCountText; }, images, feedback,
        texts, drawn);
}

bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const std::function<GbkText()>& columnCountText,
                    LabelImageList& images, BatchFeedback& feedback, QList<GbkText>* texts,
                    std::vector<DrawnLabel>* drawn)
{
    // Read once for the plan and the drawing ahead; the drawing itself reads each row again
    // as it reaches it, so that the operator's edits meanwhile count.
    const std::vector<LabelledRow> labelled = LabelledRows(dataTable);
    if (!LabelRunFits(PlanFor(labelled, settings), PhysicalMemoryBytes())) {
        feedback.Refuse(TooManyLabelsMessage(), std::nullopt);
        return false;
    }
    feedback.SetBusy(true);
    RenderLabels(dataTable, labelled, canvas, settings, images, feedback, texts, drawn);
    LayoutLabelSheet(layoutTable, images, SheetColumnsFromRunText(columnCountText()), canvas.size(), feedback);
    feedback.SetBusy(false);
    return true;
}
