#pragma once
#include "BatchFeedback.h"
#include "LabelImageList.h"
#include "text/GbkText.h"

#include <QSize>

class CGridCtrl;

// The label sheet's cells leave this much room around a label: rows are the canvas height
// + 7 pixels, columns the canvas width + 5.
inline constexpr int kSheetRowExtra = 7;
inline constexpr int kSheetColumnExtra = 5;

// Rebuilds the label sheet from the pictures: the layout table is reset to one empty row
// and column, gets `columns` picture columns, rows and columns sized to the canvas that
// drew the last label, and picture j in row (j - 1) / columns, column (j - 1) % columns.
// A column count the table refuses (0 or less) leaves one column that takes no picture,
// so every picture after the first only opens a new row.
void LayoutLabelSheet(CGridCtrl& layoutTable, const LabelImageList& images, int columns, QSize canvasSize,
                      BatchFeedback& feedback);

// The reactions of the three layout editors to their text.
// 行高 and 列宽: every row (column) of the sheet becomes the number plus 10 pixels high (wide).
void ApplySheetRowHeightText(CGridCtrl& layoutTable, const GbkText& text);
void ApplySheetColumnWidthText(CGridCtrl& layoutTable, const GbkText& text);
// 列数 as the editor's reaction reads it: an integer.
int SheetColumnsFromEditorText(const GbkText& text);
// 列数 as a label run reads it: a number, truncated.
int SheetColumnsFromRunText(const GbkText& text);
