#pragma once
#include "BatchFeedback.h"
#include "LabelCheck.h"
#include "LabelDrawing.h"
#include "LabelImageList.h"
#include "text/GbkText.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class CGridCtrl;
class LabelCanvas;

// What a run holds in memory, counted without drawing: the copies of a data row share one
// one-bit label picture, in the list and in the sheet, so each row's picture is counted
// once; every copy then only adds its list entry and its cell.
struct LabelRunNeeds {
    int64_t labels = 0;       // copies of every data row together
    int64_t pictureBytes = 0; // the distinct pictures as held
    int64_t bytes = 0;        // all of it: pictures and the per-label cost
};
LabelRunNeeds PlannedLabelRun(const CGridCtrl& dataTable, const LabelRenderSettings& settings);

// The machine's physical memory in bytes; 2 GiB when the system cannot tell.
int64_t PhysicalMemoryBytes();

// A run is made when what it needs fits a quarter of the physical memory and its labels fit
// the sheet's cell count; otherwise it is refused before anything changes. A copies cell of
// 100000000 would otherwise lay out cells until memory runs out.
bool LabelRunFits(const LabelRunNeeds& needs, int64_t physicalMemoryBytes);

QString TooManyLabelsMessage(); // "抱歉~ 条码数量太多!"

// Copies of data row `row`: its copies cell read as a number, truncated (not a number: 0).
int64_t DataRowCopies(const CGridCtrl& dataTable, int row);

// The texts of the labels a run makes of the data table as it stands: each data row's text
// once per copy, in row and copy order, as the run lists their pictures. Printing onto label
// stock draws each label anew from its text at the printer's resolution.
QList<GbkText> LabelRunTexts(const CGridCtrl& dataTable);

// Empties the picture list, then renders every data row with copies on the canvas once and
// captures it, putting the one picture in the list once per copy (shared, not copied), in
// row and copy order. Each picture is captured before the feedback gets the chance to
// process window events, so nothing that runs then can change it. With `texts`, it gets the
// text each picture was drawn from, in the same order: the export names and captions its
// files after them, even once the table has changed. When drawn is given, it
// gets each distinct picture once, with the row and text it was drawn for, for the check.
void RenderLabelImages(const CGridCtrl& dataTable, LabelCanvas& canvas, const LabelRenderSettings& settings,
                       LabelImageList& images, BatchFeedback& feedback, QList<GbkText>* texts = nullptr,
                       std::vector<DrawnLabel>* drawn = nullptr);

// A whole label run: the pictures, then the sheet in the columns the text names (read as
// a number, truncated), sized to the canvas the last label left. False, with the list and
// the sheet untouched, when the run does not fit the machine's memory (LabelRunFits).
bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const GbkText& columnCountText, LabelImageList& images,
                    BatchFeedback& feedback, QList<GbkText>* texts = nullptr, std::vector<DrawnLabel>* drawn = nullptr);
// The same, asking for the column count only once every picture is made: the operator may
// change it while the run processes window events, and the sheet follows what the box
// shows at the end.
bool GenerateLabels(const CGridCtrl& dataTable, CGridCtrl& layoutTable, LabelCanvas& canvas,
                    const LabelRenderSettings& settings, const std::function<GbkText()>& columnCountText,
                    LabelImageList& images, BatchFeedback& feedback, QList<GbkText>* texts = nullptr,
                    std::vector<DrawnLabel>* drawn = nullptr);
