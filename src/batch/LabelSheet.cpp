#include "LabelSheet.h"

#include "picture/Bmp24.h"
#include "picture/PictureDecoder.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <QtEndian>
#include <algorithm>

namespace {

// Column kind and picture mode the sheet asks for. Mode 6 is not one the table knows: its
// columns keep the picture column's own mode, the label at its natural size in the
// top-left corner.
constexpr int kPictureColumnKind = 6;
constexpr int kSheetPictureMode = 6;

// Label pictures are bitmap files the run wrote itself: their pixels are read straight into
// the sheet's picture, as the general decoder reads them but without its intermediate
// images. Anything else goes through the general decoder.
QImage DecodeSheetPicture(const QByteArray& bytes)
{
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData());
    const bool ours = bytes.size() >= kBmpHeaderSize && bytes.startsWith("BM")
                      && qFromLittleEndian<quint32>(h + 10) == quint32(kBmpHeaderSize)
                      && qFromLittleEndian<quint32>(h + 14) == 40 && qFromLittleEndian<quint16>(h + 26) == 1
                      && qFromLittleEndian<quint16>(h + 28) == 24 && qFromLittleEndian<quint32>(h + 30) == 0;
    const qint32 width = ours ? qFromLittleEndian<qint32>(h + 18) : 0;
    const qint32 height = ours ? qFromLittleEndian<qint32>(h + 22) : 0;
    // Pictures the general decoder refuses (too large) go to it and stay refused.
    if (!PictureSizeAllowed(width, height) || bytes.size() != kBmpHeaderSize + Bmp24Stride(width) * height)
        return DecodePicture(bytes);

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return DecodePicture(bytes);
    const qsizetype stride = Bmp24Stride(width);
    for (qint32 y = 0; y < height; ++y) {
        const uchar* in = h + kBmpHeaderSize + qsizetype(height - 1 - y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (qint32 x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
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
                decoded = DecodeSheetPicture(picture);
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
