/*
 * Carries out the table commands on a CGridCtrl through its public getters and setters.
 * SetCellValue picks a text, check-mark or picture path by the value kind, and each path then
 * checks the column's kind. Most commands check their arguments, change the table and end with
 * Repaint. Commands that add or remove rows end editing first and restore the cursor afterwards,
 * never onto a heading row.
 */
#include "TableOperations.h"

#include "picture/PictureDecoder.h"
#include "text/NumberText.h"

#include <algorithm>
#include <type_traits>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

GbkText WithoutLeadingSpace(const GbkText& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.mid(i);
}

// The text a value of kind 1 becomes; nullopt for the types a text cannot come from.
std::optional<GbkText> ValueAsText(const CellValue& value)
{
    // Integers become plain decimal text. FormatNumberG formats a float with precision 6 and a
    // double with precision 13. Any other alternative has no text, and SetTextValue refuses it.
    return std::visit(
        [](const auto& v) -> std::optional<GbkText> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, GbkText>)
                return v;
            else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
                return QByteArray::number(int(v));
            else if constexpr (std::is_same_v<T, int64_t>)
                return QByteArray::number(qlonglong(v));
            else if constexpr (std::is_same_v<T, float>)
                return FormatNumberG(double(v), 6);
            else if constexpr (std::is_same_v<T, double>)
                return FormatNumberG(v, 13);
            else
                return std::nullopt;
        },
        value);
}

bool SetTextValue(CGridCtrl& table, int row, int column, const CellValue& value)
{
    const std::optional<GbkText> text = ValueAsText(value);
    if (!text)
        return false;
    // Heading cells take text in any column; only ordinary cells are held to their column's kind.
    const int32_t kind = table.GetColumnKind(column);
    const bool heading = table.IsHeadingCell(row, column);
    if (!heading && (kind == ColumnKind::Picture || kind == ColumnKind::CheckBox))
        return false;
    // A number column takes a typed text only when it is a number: empty and "0" are
    // the two ways to write nothing and zero, and any other text must not read as 0.
    if (!heading && ColumnKind::IsNumeric(kind) && std::holds_alternative<GbkText>(value)) {
        const GbkText trimmed = WithoutLeadingSpace(*text);
        if (!trimmed.isEmpty() && trimmed != "0" && ReadTextAsNumber(trimmed) == 0.0)
            return false;
    }
    return table.SetCellText(row, column, *text);
}

bool SetPictureValue(CGridCtrl& table, int row, int column, const CellValue& value)
{
    if (table.GetColumnKind(column) != ColumnKind::Picture)
        return false;
    // Picture bytes go to the table as they are. A text is taken as a file name, and the file must
    // decode to a picture before the cell changes.
    if (const auto* bytes = std::get_if<PictureBytes>(&value))
        return table.SetCellPictureBytes(row, column, bytes->bytes);
    if (const auto* name = std::get_if<GbkText>(&value)) {
        // The decoder reads bitmap files itself, so a file that fails here would fail as
        // a bitmap file too.
        const QImage picture = DecodePictureFile(GbkToQString(*name));
        return !picture.isNull() && table.SetCellPicture(row, column, picture);
    }
    return false;
}

// Heading rows and columns hold titles, never the cursor: the cursor goes to the first
// ordinary row or column instead.
void PlaceCursorOutsideHeadings(CGridCtrl& table, CellCoord cell)
{
    if (cell.IsNone()) {
        table.SetCursorCell(-1, -1);
        return;
    }
    // Example: with one heading row and one heading column, a cursor at (0, 3) moves to (1, 3). If
    // the table refuses that cell, the cursor is cleared.
    const int row = std::max(cell.row, table.GetFixedRowCount());
    const int column = std::max(cell.column, table.GetFixedColumnCount());
    if (!table.SetCursorCell(row, column))
        table.SetCursorCell(-1, -1);
}

} // namespace

int GetCursorRow(const CGridCtrl& table) { return table.GetCursorCell().row; }

bool SetCellValue(CGridCtrl& table, int row, int column, int kind, const CellValue& value)
{
    if (!table.IsValidCell(row, column))
        return false;
    switch (kind) {
    case CellValueKind::Text: return SetTextValue(table, row, column, value);
    case CellValueKind::CheckMark: {
        const auto* check = std::get_if<bool>(&value);
        if (check == nullptr || table.GetColumnKind(column) != ColumnKind::CheckBox)
            return false;
        return table.SetCellCheck(row, column, *check);
    }
    case CellValueKind::Picture: return SetPictureValue(table, row, column, value);
    default: return false;
    }
}

CellValue GetCellValue(const CGridCtrl& table, int row, int column)
{
    // The kind is looked up before the validity check, so a missing cell still answers the empty
    // value its column's kind calls for.
    const int32_t kind = table.GetColumnKind(column);
    if (!table.IsValidCell(row, column))
        return kind == ColumnKind::Picture ? CellValue(PictureBytes{}) : CellValue(false);
    // Heading rows answer text whatever the column's kind. Heading columns of ordinary rows follow
    // the kind like any other cell.
    if (row < table.GetFixedRowCount())
        return table.GetCellText(row, column);
    if (kind == ColumnKind::CheckBox)
        return table.GetCellCheck(row, column);
    if (kind == ColumnKind::Picture)
        return PictureBytes{table.GetCellPictureBytes(row, column)};
    return table.GetCellText(row, column);
}

bool AlignRange(CGridCtrl& table, int firstRow, int firstColumn, std::optional<int> lastRow,
                std::optional<int> lastColumn, int alignment)
{
    // An omitted end means the first row or column, and an end past the table is cut to its last
    // index. Example: firstRow 2 and lastRow 100 in a 10-row table give bottom 9.
    const int bottom = std::min(lastRow.value_or(firstRow), table.GetRowCount() - 1);
    const int right = std::min(lastColumn.value_or(firstColumn), table.GetColumnCount() - 1);
    if (firstRow < 0 || firstColumn < 0 || bottom < firstRow || right < firstColumn
        || !table.IsValidCell(firstRow, firstColumn) || !table.IsValidCell(bottom, right))
        return false;
    // The format is rebuilt rather than edited. Left, or any value other than Centre and Right,
    // adds no horizontal flag, and the word-break bit is the only part of the old format that
    // survives.
    uint32_t flags = TextFormat::NoPrefix | TextFormat::VCenter;
    if (alignment == Alignment::Centre)
        flags |= TextFormat::Center;
    else if (alignment == Alignment::Right)
        flags |= TextFormat::Right;
    for (int row = firstRow; row <= bottom; ++row) {
        for (int column = firstColumn; column <= right; ++column) {
            const bool wraps = (table.GetCellFormat(row, column) & TextFormat::WordBreak) != 0;
            table.SetCellFormat(row, column, flags | (wraps ? TextFormat::WordBreak : TextFormat::SingleLine));
        }
    }
    // A merged range shows its anchor's look over the whole rectangle.
    for (const MergeRange& m : table.GetMergeRanges()) {
        // Every merged range in the table is visited, not only those inside the rectangle. Each
        // covered cell takes the anchor's font, colours, format, margin and mask; the anchor
        // itself and cells that no longer exist are skipped.
        const int ar = m.anchorRow;
        const int ac = m.anchorColumn;
        for (int row = m.top; row <= m.bottom; ++row) {
            for (int column = m.left; column <= m.right; ++column) {
                if ((row == ar && column == ac) || !table.IsValidCell(row, column))
                    continue;
                table.SetCellFont(row, column, table.GetCellFont(ar, ac));
                table.SetCellBkColor(row, column, table.GetCellBkColor(ar, ac));
                table.SetCellTextColor(row, column, table.GetCellTextColor(ar, ac));
                table.SetCellFormat(row, column, table.GetCellFormat(ar, ac));
                table.SetCellMargin(row, column, table.GetCellMargin(ar, ac));
                table.SetCellMasked(row, column, table.GetCellMasked(ar, ac));
            }
        }
    }
    table.Repaint();
    return true;
}

bool SetColumnKind(CGridCtrl& table, int column, int kind)
{
    if (!ColumnKind::IsValid(kind) || column < 0 || column >= table.GetColumnCount())
        return false;
    const int firstRow = table.GetFixedRowCount();
    const int rows = table.GetRowCount();

    // Undo the old kind first.
    std::optional<ColumnKindRecord> old;
    // The record is copied because it is removed below, while its kind and decimals are still
    // needed afterwards.
    if (const ColumnKindRecord* record = table.FindColumnKind(column))
        old = *record;
    if (old) {
        // Ordinary rows lose the old kind's check marks or pictures; heading rows keep theirs.
        for (int row = firstRow; row < rows; ++row) {
            if (old->kind == ColumnKind::CheckBox)
                table.SetCellCheck(row, column, false);
            else if (old->kind == ColumnKind::Picture)
                table.SetCellPicture(row, column, QImage());
        }
        table.RemoveColumnKindRecord(column);
    }
    const bool wasNumeric = old && ColumnKind::IsNumeric(old->kind);

    ColumnKindRecord record;
    record.column = column;
    record.kind = kind;
    switch (record.kind) {
    case ColumnKind::Number:
    case ColumnKind::Currency:
        // Moving between number and currency keeps the decimal places; any other change starts at
        // 0.
        record.decimals = wasNumeric ? old->decimals : 0;
        if (record.kind == ColumnKind::Currency)
            record.currencySymbol = QStringToGbk(QStringLiteral("￥"));
        break;
    case ColumnKind::Date: record.dateFormat = "%Y-%m-%d"; break;
    case ColumnKind::List: record.listItems = table.GetNewListItems(); break;
    case ColumnKind::Picture: record.pictureMode = PictureMode::TopLeft; break;
    default: break;
    }
    table.AddColumnKindRecord(record);

    // Texts are converted only on entry into a numeric kind, not on a switch between number and
    // currency. A former date cell is emptied. "3.5" is rewritten by FormatFixed with
    // record.decimals places, which is 0 on this path. "abc", which reads as 0, is emptied, unless
    // the table shows zeros in number cells; in that case it is left as it was.
    if (ColumnKind::IsNumeric(record.kind) && !wasNumeric) {
        const bool wasDate = old && old->kind == ColumnKind::Date;
        for (int row = firstRow; row < rows; ++row) {
            const GbkText& text = table.GetCellText(row, column);
            const double value = ReadTextAsNumber(text);
            if (wasDate)
                table.SetCellText(row, column, GbkText());
            else if (value != 0.0)
                table.SetCellText(row, column, FormatFixed(value, record.decimals));
            else if (!table.ShowZeroInNumCell())
                table.SetCellText(row, column, GbkText());
        }
    } else if (record.kind == ColumnKind::Picture) {
        for (int row = firstRow; row < rows; ++row)
            table.SetCellText(row, column, GbkText());
    }
    table.Repaint();
    return true;
}

bool SetPictureMode(CGridCtrl& table, int column, int mode)
{
    table.Repaint();
    if (table.GetColumnKind(column) != ColumnKind::Picture || !PictureMode::IsValid(mode))
        return false;
    return table.SetColumnPictureMode(column, mode);
}

bool InsertRow(CGridCtrl& table, std::optional<GbkText> text, std::optional<int> position)
{
    // A table without anything gets its heading row and column first.
    if (table.GetRowCount() == 0 && table.GetFixedRowCount() == 0 && table.GetFixedColumnCount() == 0) {
        table.SetFixedRowCount(1);
        table.SetFixedColumnCount(1);
    }
    // An omitted position, a position inside the heading rows and any position at or past the end
    // all append. Example: with one heading row and 5 rows, positions 0, 5 and 9 append, while 3
    // inserts before row 3.
    int at = position.value_or(table.GetRowCount());
    if (at < table.GetFixedRowCount() || at >= table.GetRowCount())
        at = table.GetRowCount();
    table.EndEditing();
    // A table without columns gets one, because the new row's text goes into column 0.
    if (table.GetColumnCount() == 0 && !table.SetColumnCount(1))
        return false;
    // Every row as high as row 0, exactly: a label sheet sizes row 0 and then appends.
    const int height = table.GetRowCount() > 0 ? table.GetRowHeight(0) : 24;
    // The cursor is captured before the insert and restored by number. After an insert above it,
    // the cursor therefore stands on the row that moved into its old number.
    const CellCoord cursor = table.GetCursorCell();
    if (!table.InsertRowAt(at, height))
        return false;
    table.SetCellText(at, 0, text.value_or(GbkText()));
    table.ApplyBanding();
    PlaceCursorOutsideHeadings(table, cursor);
    table.Repaint();
    return true;
}

bool DeleteRow(CGridCtrl& table, int row)
{
    if (row < 0 || row >= table.GetRowCount())
        return false;
    table.EndEditing();
    // The last row number and the cursor are taken before the removal. Example: with 5 rows and
    // the cursor on row 4, deleting row 2 moves the cursor to row 3, the new last row. With the
    // cursor on row 3 instead, it stays on row 3, which is now the row that followed row 2.
    const int lastRow = table.GetRowCount() - 1;
    const CellCoord cursor = table.GetCursorCell();
    table.RemoveRowAt(row);
    table.ApplyBanding();
    int cursorRow = cursor.row;
    if (cursorRow == lastRow)
        --cursorRow;
    // The cursor is cleared when there was none, when its row would be a heading row, or when the
    // table refuses the cell.
    if (cursor.IsNone() || cursorRow < table.GetFixedRowCount() || !table.SetCursorCell(cursorRow, cursor.column))
        table.SetCursorCell(-1, -1);
    table.Repaint();
    return true;
}

void ResetTable(CGridCtrl& table)
{
    table.EndEditing();
    // The counts are kept across Clear so that the rebuilt table has the same size.
    const int rows = table.GetRowCount();
    const int columns = table.GetColumnCount();
    table.Clear();

    // Every value comes from the design record, in this order: colours, line type and resize
    // flags; then the default row height and column width, set before the counts; then the heading
    // counts, set after the counts; and the remaining four properties last.
    const DesignRecord design = table.GetDesignRecord();
    for (GridProperty property :
         {GridProperty::LineColor, GridProperty::BkColor, GridProperty::TextColor, GridProperty::LightColor,
          GridProperty::LineType, GridProperty::IsResizeHeight, GridProperty::IsResizeWidth})
        table.ApplyProperty(property, design.Value(property));
    table.SetDefaultRowHeight(design.Value(GridProperty::RowHeight));
    table.SetDefaultColumnWidth(design.Value(GridProperty::ColWidth));
    table.SetRowCount(rows);
    table.SetColumnCount(columns);
    table.SetFixedRowCount(design.Value(GridProperty::HeadRowCount));
    table.SetFixedColumnCount(design.Value(GridProperty::HeadColCount));
    for (GridProperty property :
         {GridProperty::IsEdit, GridProperty::IsShowDiglog, GridProperty::CanSelection, GridProperty::ShowPrintButton})
        table.ApplyProperty(property, design.Value(property));
    table.ApplyBanding();
    table.Repaint();
}
