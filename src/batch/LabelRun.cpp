#include "LabelRun.h"

#include "DataTable.h"
#include "LabelSheet.h"
#include "barcode/LabelCanvas.h"
#include "table/model/GridCtrl.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// Size of the bitmap file of a label: the canvas is two pixels per module wide and
// trunc(scale * 5) high, each side within the canvas limit; rows are padded to 4 bytes.
int64_t LabelPictureBytes(const GbkText& text, const LabelRenderSettings& settings)
{
    const int64_t modules = BuildModuleString(*settings.patterns, text).size();
    const int64_t width = std::clamp<int64_t>(modules * 2, 0, LabelCanvas::kMaxSide);
    const int64_t height = std::clamp<int64_t>(int64_t(std::trunc(settings.moduleScale * 5.0)), 0,
                                               LabelCanvas::kMaxSide);
    const int64_t stride = (3 * width + 3) & ~int64_t(3);
    return 54 + stride * height;
}

int DataRowCount(const CGridCtrl& dataTable)
{
    return dataTable.ReadProperty(GridProperty::RowCount) - 1;
}

} // namespace

QString TooManyLabelsMessage() { return QStringLiteral("抱歉~ 条码数量太多!"); }

void DrawLabel(const LabelRenderSettings& settings, const GbkText& text, LabelCanvas& canvas)
{
    RenderBarcode(settings.moduleScale, text, canvas, settings.frameWidth, *settings.patterns, settings.dpiY);
}

int64_t DataRowCopies(const CGridCtrl& dataTable, int row)
{
    return TruncateToInt64(ReadTextAsNumber(DataRowCopiesText(dataTable, row)));
}

int64_t PlannedLabelPictureBytes(const CGridCtrl& dataTable, const LabelRenderSettings& settings)
{
    // Summed as a double: copies cells can ask for more than 64 bits of bytes.
    double total = 0;
    const int rows = DataRowCount(dataTable);
    for (int row = 1; row <= rows; ++row) {
        const int64_t copies = DataRowCopies(dataTable, row);
        if (copies > 0)
            total += double(copies) * double(LabelPictureBytes(DataRowText(dataTable, row), settings));
    }
    return total >= 9.0e18 ? INT64_MAX : int64_t(total);
}

void RenderLabelImages(const CGridCtrl& dataTable, LabelCanvas& canvas, const LabelRenderSettings& settings,
                       LabelImageList& images, BatchFeedback& feedback)
{
    images.clear();
    const int rows = DataRowCount(dataTable);
    feedback.SetProgressMaximum(std::max(rows, 0));
    for (int row = 1; row <= rows; ++row) {
        const GbkText text = DataRowText(dataTable, row);
        const int64_t copies = DataRowCopies(dataTable, row);
        for (int64_t copy = 1; copy <= copies; ++copy) {
            DrawLabel(settings, text, canvas);
            images.append(CaptureLabelPicture(canvas));
            feedback.ProcessPendingEvents();
        }
        feedback.SetProgress(row + 1);
    }
}

bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const GbkText& columnCountText, LabelImageList& images,
                    BatchFeedback& feedback)
{
    return GenerateLabels(dataTable, layoutTable, canvas, settings, [&columnCountText] { return columnCountText; },
                          images, feedback);
}

bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const std::function<GbkText()>& columnCountText,
                    LabelImageList& images, BatchFeedback& feedback)
{
    if (PlannedLabelPictureBytes(dataTable, settings) > kMaxLabelPictureBytes) {
        feedback.Refuse(TooManyLabelsMessage(), std::nullopt);
        return false;
    }
    feedback.SetBusy(true);
    RenderLabelImages(dataTable, canvas, settings, images, feedback);
    LayoutLabelSheet(layoutTable, images, SheetColumnsFromRunText(columnCountText()), canvas.size(), feedback);
    feedback.SetBusy(false);
    return true;
}
