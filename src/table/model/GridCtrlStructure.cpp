// Counts, sizes, insertion and removal of rows, and keeping merged ranges, sums and
// formulas consistent with them.
#include "GridCtrl.h"

#include <algorithm>
#include <limits>

namespace {

// Checks each count against its own limit before the product against the cell limit; because of
// the short-circuit the product is only formed for bounded values, and the 64-bit parameters let a
// caller pass a row count plus one without int overflow. A count of 0 is allowed with any other
// count, since its product is 0.
bool CountsAllowed(int64_t rows, int64_t columns)
{
    return rows >= 0 && columns >= 0 && rows <= kMaxRowCount && columns <= kMaxColumnCount
           && rows * columns <= kMaxCellCount;
}

// Cuts a range back to the first `count` rows (or columns); nullopt when nothing of it,
// its anchor, or more than one cell is left.
std::optional<MergeRange> CutMerge(GridAxis axis, MergeRange m, int count)
{
    // A range is dropped when it starts at or past `count`, or when its anchor is cut off, because
    // the range takes its look and content from the anchor. With rows 2..6 and anchor row 3, a
    // count of 4 keeps rows 2..3 and a count of 3 drops the range. With rows 3..6 in one column, a
    // count of 4 leaves a single cell, so it is dropped too.
    const bool rows = axis == GridAxis::Rows;
    if ((rows ? m.top : m.left) >= count || (rows ? m.anchorRow : m.anchorColumn) >= count)
        return std::nullopt;
    int32_t& last = rows ? m.bottom : m.right;
    last = std::min(last, count - 1);
    return m.IsSingleCell() ? std::nullopt : std::optional(m);
}

// Summed in 64 bits so that many int32 sizes cannot overflow the total.
int64_t Sum(const std::vector<int32_t>& sizes)
{
    int64_t total = 0;
    for (int32_t size : sizes)
        total += size;
    return total;
}

// Builds a new list from whatever the callback returns and leaves out each nullopt, keeping the
// order, then swaps it in. The list is replaced in one step rather than erased from while it is
// iterated.
template <typename T, typename F>
void Rewrite(std::vector<T>& items, F change)
{
    std::vector<T> kept;
    kept.reserve(items.size());
    for (const T& item : items)
        if (std::optional<T> changed = change(item))
            kept.push_back(*changed);
    items.swap(kept);
}

} // namespace

// --- Counts ------------------------------------------------------------------------------------

bool CGridCtrl::SetRowCount(int count)
{
    // Returns false without changing anything when the limits refuse the count. A count equal to
    // the current one returns true without notifying.
    if (!CountsAllowed(count, GetColumnCount()))
        return false;
    const int oldCount = GetRowCount();
    if (count == oldCount)
        return true;
    if (count < fixedRows_)
        fixedRows_ = count;
    if (cursor_.row >= count)
        PlaceCursor(CellCoord());

    // The marks are cleared while the ranges still describe the old cells and set again after they
    // are cut. Without this, cells of ranges that get dropped or shortened would keep their
    // MergedAway state.
    if (count < oldCount) {
        MarkAllMerges(false);
        rows_.resize(size_t(count));
        rowHeights_.resize(size_t(count));
        Rewrite(merges_, [count](const MergeRange& m) { return CutMerge(GridAxis::Rows, m, count); });
        // A sum is dropped when its first row or its own cell is cut; otherwise its end is
        // clamped. For example, rows 1..8 into row 9 with a count of 9 are dropped, while rows
        // 0..8 into row 0 with a count of 5 become rows 0..4.
        Rewrite(sums_, [count](SumCell s) -> std::optional<SumCell> {
            if (s.firstRow >= count || s.targetRow >= count)
                return std::nullopt;
            s.lastRow = std::min(s.lastRow, count - 1);
            return s;
        });
        MarkAllMerges(true);
    } else {
        rows_.reserve(size_t(count));
        rowHeights_.reserve(size_t(count));
        // New rows get the default height and cells built by MakeRow for their own index. The
        // height vector and the row vector grow together, so they stay the same length.
        for (int row = oldCount; row < count; ++row) {
            rowHeights_.push_back(defaultRowHeight_);
            rows_.push_back(MakeRow(row));
        }
    }
    Notify({GridChange::Kind::Rows});
    return true;
}

bool CGridCtrl::SetColumnCount(int count)
{
    if (!CountsAllowed(GetRowCount(), count))
        return false;
    const int oldCount = GetColumnCount();
    if (count == oldCount)
        return true;
    if (count < fixedColumns_)
        fixedColumns_ = count;
    if (cursor_.column >= count)
        PlaceCursor(CellCoord());

    // This follows the same unmark, cut, remark order as SetRowCount, but applied per column.
    // Sums, formulas and column kinds that refer to a removed column are dropped.
    if (count < oldCount) {
        MarkAllMerges(false);
        for (Row& row : rows_)
            row.resize(size_t(count));
        columnWidths_.resize(size_t(count));
        Rewrite(merges_, [count](const MergeRange& m) { return CutMerge(GridAxis::Columns, m, count); });
        Rewrite(sums_, [count](const SumCell& s) { return s.column < count ? std::optional(s) : std::nullopt; });
        // A formula survives only when both operands and its result column are all still inside
        // the table.
        Rewrite(formulas_, [count](const FormulaColumn& f) {
            const bool inside = f.columnA < count && f.columnB < count && f.resultColumn < count;
            return inside ? std::optional(f) : std::nullopt;
        });
        Rewrite(columnKinds_,
                [count](const ColumnKindRecord& k) { return k.column < count ? std::optional(k) : std::nullopt; });
        MarkAllMerges(true);
    } else {
        // Only columns added later take the default width; existing widths are kept. Each existing
        // row then gets MakeCell cells for the new column indices.
        columnWidths_.resize(size_t(count), defaultColumnWidth_);
        for (int row = 0; row < GetRowCount(); ++row) {
            Row& cells = rows_[size_t(row)];
            cells.reserve(size_t(count));
            for (int column = oldCount; column < count; ++column)
                cells.push_back(MakeCell(row, column));
        }
    }
    Notify({GridChange::Kind::Columns});
    return true;
}

void CGridCtrl::SetHeadingState(int row, int column)
{
    // A missing cell is ignored. Otherwise the Heading bit is set or cleared as IsHeadingCell
    // answers, and both colours go back to the table's own.
    CGridCell* cell = GetCell(row, column);
    if (cell == nullptr)
        return;
    const uint32_t state = cell->GetState();
    cell->SetState(IsHeadingCell(row, column) ? state | CellState::Heading : state & ~CellState::Heading);
    cell->SetBkColor(kUseTableColor);
    cell->SetTextColor(kUseTableColor);
}

bool CGridCtrl::SetFixedRowCount(int count) { return SetFixedCount(GridAxis::Rows, count); }

bool CGridCtrl::SetFixedColumnCount(int count) { return SetFixedCount(GridAxis::Columns, count); }

bool CGridCtrl::SetFixedCount(GridAxis axis, int count)
{
    // `fixed` is the member being changed and `fixedAcross` is the count on the other axis. The
    // same code serves both axes.
    const bool rows = axis == GridAxis::Rows;
    int& fixed = rows ? fixedRows_ : fixedColumns_;
    const int fixedAcross = rows ? fixedColumns_ : fixedRows_;
    if (count < 0)
        return false;
    if (count == fixed)
        return true;
    // A range anchored in the corner of heading rows and columns cannot be.
    for (const MergeRange& m : merges_)
        if ((rows ? m.anchorRow : m.anchorColumn) < count && (rows ? m.anchorColumn : m.anchorRow) < fixedAcross)
            return false;
    // A count beyond the table grows the table first. If that growth fails, false is returned
    // before the fixed count or the cursor is touched.
    if (count > (rows ? GetRowCount() : GetColumnCount()) && !(rows ? SetRowCount(count) : SetColumnCount(count)))
        return false;
    if ((rows ? cursor_.row : cursor_.column) < count)
        PlaceCursor(CellCoord());
    // Only the rows (or columns) between the old and the new count change their heading status.
    // Going from 1 to 3, or from 3 to 1, updates indices 1 and 2. The new count is stored before
    // the loop calls SetHeadingState on them.
    const int from = std::min(fixed, count);
    const int to = std::max(fixed, count);
    fixed = count;
    // Cells in heading columns stay headings whatever happens to their row, and the other
    // way round.
    const int across = rows ? GetColumnCount() : GetRowCount();
    for (int index = from; index < to; ++index)
        for (int other = 0; other < across; ++other)
            if (rows)
                SetHeadingState(index, other);
            else
                SetHeadingState(other, index);
    Notify({rows ? GridChange::Kind::Rows : GridChange::Kind::Columns});
    return true;
}

// --- Sizes ---------------------------------------------------------------------------------

int CGridCtrl::MinimumCellSize() const
{
    // In 64 bits: a forged LineWidth near the int range must not overflow.
    const int64_t minimum = int64_t(LineWidth()) + 6;
    // A LineWidth of -10 gives -4, which is clamped to 0.
    return int(std::clamp<int64_t>(minimum, 0, std::numeric_limits<int>::max()));
}

// An index outside the table gives a height of 0 rather than failing.
int CGridCtrl::GetRowHeight(int row) const { return row >= 0 && row < GetRowCount() ? rowHeights_[size_t(row)] : 0; }

int CGridCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? columnWidths_[size_t(column)] : 0;
}

bool CGridCtrl::WriteSize(std::vector<int32_t>& sizes, int index, int size, bool exact, const GridChange& change)
{
    // A negative size or an index outside `sizes` fails without notifying. Unless `exact` is set,
    // the size is raised to the minimum: with LineWidth 1 the minimum is 7, so a size of 3 is
    // written as 7.
    if (index < 0 || size_t(index) >= sizes.size() || size < 0)
        return false;
    sizes[size_t(index)] = exact ? size : std::max(size, MinimumCellSize());
    Notify(change);
    return true;
}

bool CGridCtrl::SetRowHeight(int row, int height, bool exact)
{
    // A row change carries column -1, and a column change carries row -1.
    return WriteSize(rowHeights_, row, height, exact, {GridChange::Kind::Sizes, row, -1});
}

bool CGridCtrl::SetColumnWidth(int column, int width, bool exact)
{
    return WriteSize(columnWidths_, column, width, exact, {GridChange::Kind::Sizes, -1, column});
}

int64_t CGridCtrl::TotalHeight() const { return Sum(rowHeights_); }

int64_t CGridCtrl::TotalWidth() const { return Sum(columnWidths_); }

bool CGridCtrl::SetDefaultRowHeight(int height)
{
    if (height < 0)
        return false;
    // Only rows added later by SetRowCount use this value. Existing heights and InsertRowAt, which
    // takes its own height, are unaffected, and nothing is notified.
    defaultRowHeight_ = height;
    return true;
}

bool CGridCtrl::SetDefaultColumnWidth(int width)
{
    if (width < 0)
        return false;
    defaultColumnWidth_ = width;
    return true;
}

// --- Insertion and removal -------------------------------------------------------------------

bool CGridCtrl::InsertRowAt(int position, int height)
{
    // The position may equal the row count, which appends the row.
    if (position < 0 || position > GetRowCount() || height < 0
        || !CountsAllowed(int64_t(GetRowCount()) + 1, GetColumnCount()))
        return false;
    // The cursor is parked while the structure changes and then put back at the same coordinates,
    // not shifted with the rows.
    const CellCoord cursor = cursor_;
    PlaceCursor(CellCoord());
    MarkAllMerges(false);

    // Inserting inside the heading band makes the band one row larger.
    if (position < fixedRows_)
        ++fixedRows_;
    rowHeights_.insert(rowHeights_.begin() + position, height);
    // An empty Row is inserted first and then replaced by MakeRow for its new index.
    rows_.insert(rows_.begin() + position, Row());
    rows_[size_t(position)] = MakeRow(position);

    // Ranges at or below `position` move down, and ranges across it grow by one row. Rows 2..4
    // with anchor 3, inserting at 3, become rows 2..5 with anchor 4. Inserting at 2 instead gives
    // rows 3..5 with anchor 4.
    Rewrite(merges_, [position](MergeRange m) -> std::optional<MergeRange> {
        if (m.top >= position) {
            ++m.top;
            ++m.bottom;
            ++m.anchorRow;
        } else if (m.bottom >= position) {
            ++m.bottom;
            if (m.anchorRow >= position)
                ++m.anchorRow;
        }
        return m;
    });
    // Each row index at or past the position moves down. A sum over 1..5 into row 6 becomes 1..6
    // into row 7 after inserting at 3. Inserting at 6 leaves its rows at 1..5 and moves only its
    // target row.
    Rewrite(sums_, [position](SumCell s) -> std::optional<SumCell> {
        if (s.firstRow >= position)
            ++s.firstRow;
        if (s.lastRow >= position)
            ++s.lastRow;
        if (s.targetRow >= position)
            ++s.targetRow;
        return s;
    });
    MarkAllMerges(true);
    PlaceCursor(cursor);
    Notify({GridChange::Kind::Rows, position, -1});
    return true;
}

bool CGridCtrl::RemoveRowAt(int row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    const CellCoord cursor = cursor_;
    PlaceCursor(CellCoord());
    MarkAllMerges(false);

    rows_.erase(rows_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    if (row < fixedRows_)
        --fixedRows_;

    // The anchor moves up when it lay below the removed row, or when it was the removed last row.
    // Rows 2..4 with anchor 4, removing row 4, become 2..3 with anchor 3. A one-row range loses
    // its only row and is dropped.
    Rewrite(merges_, [row](MergeRange m) -> std::optional<MergeRange> {
        if (m.top > row) {
            --m.top;
            --m.bottom;
            --m.anchorRow;
        } else if (m.bottom >= row) {
            --m.bottom;
            if (m.anchorRow > row || m.anchorRow > m.bottom)
                --m.anchorRow;
        }
        if (m.bottom < m.top || m.IsSingleCell())
            return std::nullopt;
        return m;
    });
    // Holds positions in the new list of the sums whose range covered the removed row. Their
    // totals are recomputed only after the structure is consistent and notified.
    std::vector<size_t> shrunk;
    std::vector<SumCell> kept;
    for (SumCell s : sums_) {
        // A sum whose own cell goes has nowhere left to write.
        if (s.targetRow == row)
            continue;
        // For example, rows 2..4 into row 5, removing row 3, become rows 2..3 into row 4 and are
        // recomputed. Rows 2..2 lose their only row and are dropped.
        const bool spans = s.firstRow <= row && row <= s.lastRow;
        if (s.firstRow > row)
            --s.firstRow;
        if (s.lastRow >= row)
            --s.lastRow;
        if (s.targetRow > row)
            --s.targetRow;
        if (s.lastRow < s.firstRow)
            continue;
        if (spans)
            shrunk.push_back(kept.size());
        kept.push_back(s);
    }
    sums_.swap(kept);
    MarkAllMerges(true);
    PlaceCursor(cursor);
    Notify({GridChange::Kind::Rows, row, -1});
    for (size_t index : shrunk)
        if (index < sums_.size())
            RecomputeSum(sums_[index], 0);
    return true;
}

void CGridCtrl::Clear()
{
    // Everything goes back to an empty table with no heading rows or columns. The default sizes
    // and the banding are kept.
    PlaceCursor(CellCoord());
    rows_.clear();
    rowHeights_.clear();
    columnWidths_.clear();
    fixedRows_ = 0;
    fixedColumns_ = 0;
    columnKinds_.clear();
    formulas_.clear();
    sums_.clear();
    merges_.clear();
    Notify({GridChange::Kind::Rows});
    Notify({GridChange::Kind::Columns});
}

// --- Merged ranges -----------------------------------------------------------------------------

void CGridCtrl::MarkMerge(const MergeRange& range, bool marked)
{
    // The loop is bounded by the current table so that a range partly outside it marks only the
    // cells that exist.
    const int bottom = std::min(range.bottom, GetRowCount() - 1);
    const int right = std::min(range.right, GetColumnCount() - 1);
    for (int row = std::max(range.top, 0); row <= bottom; ++row) {
        for (int column = std::max(range.left, 0); column <= right; ++column) {
            CGridCell* cell = GetCell(row, column);
            const bool anchor = row == range.anchorRow && column == range.anchorColumn;
            // The anchor is never marked as merged away; the other cells get the flag when marking
            // and lose it when unmarking.
            if (anchor) {
                cell->SetMergeAnchor(marked);
                cell->SetState(cell->GetState() & ~CellState::MergedAway);
            } else if (marked) {
                cell->SetState(cell->GetState() | CellState::MergedAway);
            } else {
                cell->SetState(cell->GetState() & ~CellState::MergedAway);
            }
        }
    }
}

void CGridCtrl::MarkAllMerges(bool marked)
{
    for (const MergeRange& range : merges_)
        MarkMerge(range, marked);
}

bool CGridCtrl::AddMergeRange(const MergeRange& range)
{
    // The range must lie inside the table, contain its anchor and cover more than one cell.
    // Overlap with listed ranges is not checked, and FindMergeRange returns the first listed range
    // holding the cell.
    const bool inside = range.top >= 0 && range.left >= 0 && range.top <= range.bottom && range.left <= range.right
                        && range.bottom < GetRowCount() && range.right < GetColumnCount();
    if (!inside || !range.Contains(range.anchorRow, range.anchorColumn) || range.IsSingleCell())
        return false;
    merges_.push_back(range);
    MarkMerge(range, true);
    Repaint();
    return true;
}

const MergeRange* CGridCtrl::FindMergeRange(int row, int column) const
{
    for (const MergeRange& range : merges_)
        if (range.Contains(row, column))
            return &range;
    return nullptr;
}

// --- Banding -----------------------------------------------------------------------------------

void CGridCtrl::SetBanding(const Banding& banding)
{
    // The repaint here also covers banding being turned off, when ApplyBanding returns early and
    // leaves the colours already set.
    banding_ = banding;
    ApplyBanding();
    Repaint();
}

void CGridCtrl::ApplyBanding()
{
    if (!banding_.on)
        return;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (IsHeadingCell(row, column))
                continue;
            // An odd index takes oddColor, so with banding by rows, row 3 gets oddColor and row 0
            // gets evenColor.
            const int index = banding_.byRows ? row : column;
            rows_[size_t(row)][size_t(column)]->SetBkColor(index % 2 ? banding_.oddColor : banding_.evenColor);
        }
    }
    Repaint();
}
