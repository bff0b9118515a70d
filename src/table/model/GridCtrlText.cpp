// Cell texts as the column kinds shape them, and the formulas and sums that follow them.
#include "GridCtrl.h"

#include "text/NumberText.h"

#include <algorithm>

namespace {

// Formulas may feed each other, and a table file may even make them go round in a
// circle; past this depth an update stops instead of recursing for ever.
constexpr int kMaxUpdateDepth = 16;

// Empty text counts as blank. Each byte is compared with the six ASCII whitespace characters.
bool IsBlank(const GbkText& text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
            return false;
    return true;
}

} // namespace

GbkText CGridCtrl::FormatCellText(int row, int column, const GbkText& text) const
{
    // Heading rows and non-numeric columns keep their text unchanged. A decimal count outside 0..9
    // leaves the text as typed too.
    if (row < fixedRows_)
        return text;
    const ColumnKindRecord* kind = FindColumnKind(column);
    if (kind == nullptr || !ColumnKind::IsNumeric(kind->kind) || kind->decimals < 0 || kind->decimals > 9)
        return text;
    // Clearing a number cell leaves it empty; it does not invent a zero.
    if (IsBlank(text))
        return GbkText();
    // The text is read as a number and printed back with the column's decimals. When the result
    // reads back as zero and zeros are hidden, the cell is left empty.
    const GbkText formatted = FormatFixed(ReadTextAsNumber(text), kind->decimals);
    if (!ShowZeroInNumCell() && ReadTextAsNumber(formatted) == 0.0)
        return GbkText();
    return formatted;
}

bool CGridCtrl::SetCellText(int row, int column, const GbkText& text)
{
    if (!IsValidCell(row, column))
        return false;
    // Storing at depth 0 starts a fresh chain of reader updates.
    StoreText(row, column, FormatCellText(row, column, text), 0);
    return true;
}

// The text is stored as given, without formatting. Then the widget is told, and the formulas and
// sums reading this cell follow, with `depth` passed on.
void CGridCtrl::StoreText(int row, int column, const GbkText& text, int depth)
{
    CGridCell* cell = GetCell(row, column);
    if (cell == nullptr)
        return;
    cell->SetText(text);
    NotifyCell(row, column);
    UpdateReaders(row, column, depth);
}

void CGridCtrl::UpdateReaders(int row, int column, int depth)
{
    // Each hop from a cell to a reader adds one to the depth, so a chain or cycle of formulas
    // stops after 16 stores.
    if (depth >= kMaxUpdateDepth)
        return;
    // Index loops: recomputing writes cells, never the lists themselves.
    for (size_t i = 0; i < formulas_.size(); ++i) {
        const FormulaColumn formula = formulas_[i];
        if (formula.columnA == column || formula.columnB == column)
            RecomputeFormula(row, formula, depth + 1);
    }
    for (size_t i = 0; i < sums_.size(); ++i) {
        const SumCell sum = sums_[i];
        // A sum is not updated by a write to its own target row, so storing the total does not
        // trigger itself again.
        if (sum.column == column && row >= sum.firstRow && row <= sum.lastRow && row != sum.targetRow)
            RecomputeSum(sum, depth + 1);
    }
}

void CGridCtrl::RecomputeFormula(int row, const FormulaColumn& formula, int depth)
{
    // Heading rows hold the column titles, which are not operands.
    if (row < fixedRows_)
        return;
    const ColumnKindRecord* result = FindColumnKind(formula.resultColumn);
    // Only a numeric result column inside the table is written.
    if (result == nullptr || !ColumnKind::IsNumeric(result->kind) || !IsValidCell(row, formula.resultColumn))
        return;
    const GbkText& textA = GetCellText(row, formula.columnA);
    const GbkText& textB = GetCellText(row, formula.columnB);
    // When both operands are empty, the result is cleared instead of showing 0.
    if (textA.isEmpty() && textB.isEmpty()) {
        StoreText(row, formula.resultColumn, GbkText(), depth);
        return;
    }
    const double a = ReadTextAsNumber(textA);
    const double b = ReadTextAsNumber(textB);
    double value = 0.0;
    switch (formula.operation) {
    case FormulaOperation::Add: value = a + b; break;
    case FormulaOperation::Subtract: value = a - b; break;
    case FormulaOperation::Multiply: value = a * b; break;
    // Dividing by zero gives 0 rather than infinity. An unknown operation leaves the result cell
    // untouched.
    case FormulaOperation::Divide: value = b == 0.0 ? 0.0 : a / b; break;
    default: return;
    }
    // When the result column's decimals are outside 0..9, the value is printed with 2 decimals,
    // and FormatCellText then returns that text unchanged.
    const int decimals = result->decimals >= 0 && result->decimals <= 9 ? result->decimals : 2;
    const GbkText text = FormatCellText(row, formula.resultColumn, FormatFixed(value, decimals));
    StoreText(row, formula.resultColumn, text, depth);
}

void CGridCtrl::RecomputeSum(const SumCell& sum, int depth)
{
    if (!IsValidCell(sum.targetRow, sum.column))
        return;
    double total = 0.0;
    // The range is clamped to the table and the target row is skipped. With rows 0..10 into row 5
    // on an 8-row table, rows 0..7 except 5 are added.
    const int last = std::min(sum.lastRow, GetRowCount() - 1);
    for (int row = std::max(sum.firstRow, 0); row <= last; ++row)
        if (row != sum.targetRow)
            total += ReadTextAsNumber(GetCellText(row, sum.column));
    const GbkText text = FormatCellText(sum.targetRow, sum.column, FormatNumberG(total));
    StoreText(sum.targetRow, sum.column, text, depth);
}

bool CGridCtrl::AddFormulaColumn(const FormulaColumn& formula)
{
    // Nothing is recomputed when a formula is added, and duplicate formulas are accepted.
    const auto exists = [this](int column) { return column >= 0 && column < GetColumnCount(); };
    if (!exists(formula.columnA) || !exists(formula.columnB) || !exists(formula.resultColumn)
        || !FormulaOperation::IsValid(formula.operation))
        return false;
    formulas_.push_back(formula);
    return true;
}

bool CGridCtrl::AddSumCell(const SumCell& sum)
{
    // All three rows must lie in the table with the first row not after the last. The target row
    // may fall inside the range, because RecomputeSum skips it.
    if (!IsValidCell(sum.firstRow, sum.column) || !IsValidCell(sum.lastRow, sum.column)
        || !IsValidCell(sum.targetRow, sum.column) || sum.firstRow > sum.lastRow)
        return false;
    sums_.push_back(sum);
    return true;
}

// --- Column kinds ---------------------------------------------------------------------------

const ColumnKindRecord* CGridCtrl::FindColumnKind(int column) const
{
    // The returned pointer points into columnKinds_ and is valid only until that list changes.
    for (const ColumnKindRecord& record : columnKinds_)
        if (record.column == column)
            return &record;
    return nullptr;
}

int32_t CGridCtrl::GetColumnKind(int column) const
{
    const ColumnKindRecord* record = FindColumnKind(column);
    return record ? record->kind : ColumnKind::Text;
}

// Gives Tile when the column has no record, is not a picture column, or holds an invalid mode.
int32_t CGridCtrl::GetPictureMode(int column) const
{
    const ColumnKindRecord* record = FindColumnKind(column);
    if (record && record->kind == ColumnKind::Picture && PictureMode::IsValid(record->pictureMode))
        return record->pictureMode;
    return PictureMode::Tile;
}

bool CGridCtrl::AddColumnKindRecord(const ColumnKindRecord& record)
{
    if (record.column < 0 || record.column >= GetColumnCount() || !ColumnKind::IsValid(record.kind))
        return false;
    // Any older record for the column is removed first, which keeps at most one record per column.
    // The decimals are not checked here.
    RemoveColumnKindRecord(record.column);
    columnKinds_.push_back(record);
    Repaint();
    return true;
}

bool CGridCtrl::RemoveColumnKindRecord(int column)
{
    // Returns false when the column has no record, without repainting.
    const auto it = std::find_if(columnKinds_.begin(), columnKinds_.end(),
                                 [column](const ColumnKindRecord& r) { return r.column == column; });
    if (it == columnKinds_.end())
        return false;
    columnKinds_.erase(it);
    Repaint();
    return true;
}

bool CGridCtrl::SetColumnPictureMode(int column, int32_t mode)
{
    for (ColumnKindRecord& record : columnKinds_) {
        // Only a picture column accepts a valid mode; any other case returns false.
        if (record.column == column && record.kind == ColumnKind::Picture && PictureMode::IsValid(mode)) {
            record.pictureMode = mode;
            Repaint();
            return true;
        }
    }
    return false;
}

bool CGridCtrl::SetColumnDecimals(int column, int32_t decimals)
{
    for (ColumnKindRecord& record : columnKinds_) {
        if (record.column == column) {
            // Any value is accepted. Cells keep their current text, and the new count applies to
            // later writes.
            record.decimals = decimals;
            Repaint();
            return true;
        }
    }
    return false;
}
