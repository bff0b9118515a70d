#include "LabelSheet.h"

#include "picture/PictureDecoder.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <algorithm>

namespace {

// Column kind and picture mode the sheet asks for. Mode 6 is not one the table knows: its
// columns keep the picture column's own mode, the label at its natural size in the
// top-left corner.
constexpr int kPictureColumnKind = 6;
constexpr int kSheetPictureMode = 6;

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
        SetPictureMode(layoutTable, column, kSheetPictureMode);
    }

    layoutTable.WriteProperty(GridProperty::RowHeight, canvasSize.height() + kSheetRowExtra);
    layoutTable.WriteProperty(GridProperty::ColWidth, canvasSize.width() + kSheetColumnExtra);

    // The copies of a label share one picture in the list; they share one decoded picture
    // in the sheet as well, decoded once when the run of identical entries starts.
    const char* decodedFrom = nullptr;
    QImage decoded;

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
        const QByteArray& picture = images[j - 1];
        if (layoutTable.GetColumnKind(column) == ColumnKind::Picture) {
            if (decodedFrom == nullptr || picture.constData() != decodedFrom) {
                decoded = DecodePicture(picture);
                if (!decoded.isNull() && decoded.format() != QImage::Format_RGB32)
                    decoded = decoded.convertToFormat(QImage::Format_RGB32);
                decodedFrom = picture.constData();
            }
            layoutTable.SetCellPicture(row, column, decoded);
        }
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
