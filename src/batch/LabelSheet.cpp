#include "LabelSheet.h"

#include "picture/PictureDecoder.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <algorithm>

namespace {

// The sheet's columns keep the picture column's own mode, the label at its natural size in
// the top-left corner.
constexpr int kPictureColumnKind = ColumnKind::Picture;

// A label wider or taller than the decoder takes has always been left out of its cell (the
// run once decoded every label from its bitmap file), and saved sheets reflect that.
QImage SheetPicture(const QImage& label)
{
    return PictureSizeAllowed(label.width(), label.height()) ? label : QImage();
}

} // namespace

void LayoutLabelSheet(CGridCtrl& layoutTable, const LabelImageList& images, int columns, QSize canvasSize,
                      BatchFeedback& feedback)
{
    feedback.SheetLayoutStarts();
    ResetTable(layoutTable);
    layoutTable.WriteProperty(GridProperty::RowCount, 1);
    layoutTable.WriteProperty(GridProperty::ColCount, 1);

    const qsizetype count = images.size();
    feedback.SetProgressMaximum(count);

    layoutTable.WriteProperty(GridProperty::ColCount, columns);
    // Only the columns the table took: a refused count leaves nothing to convert, and
    // asking for each of millions of missing columns would only take time.
    const int madeColumns = std::min(columns, layoutTable.GetColumnCount());
    for (int column = 0; column < madeColumns; ++column) {
        SetColumnKind(layoutTable, column, kPictureColumnKind);
        // The design asked here for picture mode 6, which no table knows: the call was
        // always refused and only repainted, so the repaint is all that is left of it.
        layoutTable.Repaint();
    }

    layoutTable.WriteProperty(GridProperty::RowHeight, canvasSize.height() + kSheetRowExtra);
    layoutTable.WriteProperty(GridProperty::ColWidth, canvasSize.width() + kSheetColumnExtra);

    int row = 0;
    int column = -1;
    for (qsizetype j = 1; j <= count; ++j) {
        ++column;
        // The table's own count decides the wrapping, so a refused count still gives rows.
        if (column == layoutTable.ReadProperty(GridProperty::ColCount)) {
            column = 0;
            ++row;
            InsertRow(layoutTable, GbkText(), layoutTable.GetRowCount());
        }
        // The cell shares the list's picture: copies of a label cost one picture in all.
        if (layoutTable.GetColumnKind(column) == ColumnKind::Picture)
            layoutTable.SetCellPicture(row, column, SheetPicture(images[j - 1]));
        feedback.SetProgress(j + 1);
    }
    feedback.SetProgress(0);
}

void ApplySheetRowHeightText(CGridCtrl& layoutTable, const GbkText& text)
{
    layoutTable.WriteProperty(GridProperty::RowHeight, TruncateToInt32(ReadTextAsNumber(text) + 10));
}

void ApplySheetColumnWidthText(CGridCtrl& layoutTable, const GbkText& text)
{
    layoutTable.WriteProperty(GridProperty::ColWidth, TruncateToInt32(ReadTextAsNumber(text) + 10));
}

int SheetColumnsFromEditorText(const GbkText& text) { return ClampToInt32(ReadTextAsInteger(text)); }

int SheetColumnsFromRunText(const GbkText& text) { return TruncateToInt32(ReadTextAsNumber(text)); }
