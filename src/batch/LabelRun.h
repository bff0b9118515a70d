#pragma once
#include "BatchFeedback.h"
#include "LabelImageList.h"
#include "barcode/Code39.h"
#include "barcode/LabelRenderer.h"
#include "text/GbkText.h"

#include <QString>
#include <cstdint>
#include <functional>

class CGridCtrl;
class LabelCanvas;

// How every label of a run is drawn: as the preview draws it.
struct LabelRenderSettings {
    double moduleScale = kModuleScale;
    const Code39PatternTable* patterns = &StandardPatternTable();
    int frameWidth = kPreviewFrameWidth;
    int dpiY = 96;
};

// A run may keep at most this many bytes of label pictures; the sheet decodes every one
// of them again, so the whole run needs about two and a half times as much memory. A
// copies cell of 100000000 would otherwise render until memory runs out.
inline constexpr int64_t kMaxLabelPictureBytes = int64_t(512) << 20;

// Bytes of label pictures the data table's rows ask for, counted without drawing.
int64_t PlannedLabelPictureBytes(const CGridCtrl& dataTable, const LabelRenderSettings& settings);

QString TooManyLabelsMessage(); // "抱歉~ 条码数量太多!"

// Draws the symbol of text with its caption on the canvas as the settings say: the one
// way a label of a run and the preview are drawn.
void DrawLabel(const LabelRenderSettings& settings, const GbkText& text, LabelCanvas& canvas);

// Copies of data row `row`: its copies cell read as a number, truncated (not a number: 0).
int64_t DataRowCopies(const CGridCtrl& dataTable, int row);

// Empties the picture list, then renders every copy of every data row on the canvas and
// captures it, in row and copy order. Each picture is captured before the feedback gets
// the chance to process window events, so nothing that runs then can change it.
void RenderLabelImages(const CGridCtrl& dataTable, LabelCanvas& canvas, const LabelRenderSettings& settings,
                       LabelImageList& images, BatchFeedback& feedback);

// A whole label run: the pictures, then the sheet in the columns the text names (read as
// a number, truncated), sized to the canvas the last label left. False, with the list and
// the sheet untouched, when the run would exceed kMaxLabelPictureBytes.
bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const GbkText& columnCountText, LabelImageList& images,
                    BatchFeedback& feedback);
// The same, asking for the column count only once every picture is made: the operator may
// change it while the run processes window events, and the sheet follows what the box
// shows at the end.
bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const std::function<GbkText()>& columnCountText,
                    LabelImageList& images, BatchFeedback& feedback);
