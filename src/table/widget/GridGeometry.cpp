/*
 * Turns the table's row heights and column widths into 64-bit running sums and answers which row
 * or column holds a position. Rebuild must run before any lookup reflects new sizes. IndexAt
 * answers with a binary search over those sums.
 */
#include "GridGeometry.h"

#include "table/model/GridCtrl.h"

#include <algorithm>

namespace {

void RunningSums(const std::vector<int32_t>& sizes, std::vector<int64_t>& starts)
{
    // There is one more start than sizes. The extra entry is the far edge, so RowBottom(last) and
    // the totals need no special case.
    starts.resize(sizes.size() + 1);
    int64_t position = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        starts[i] = position;
        // Negative sizes count as zero. For example, sizes {20, -5, 30} give starts {0, 20, 20,
        // 50}.
        position += std::max<int32_t>(sizes[i], 0);
    }
    starts.back() = position;
}

} // namespace

void GridGeometry::Rebuild(const CGridCtrl& table)
{
    RunningSums(table.RowHeights(), rowTops_);
    RunningSums(table.ColumnWidths(), columnLefts_);
    // The fixed counts are clamped to the real counts, so FixedHeight and FixedWidth always index
    // inside the sums.
    fixedRows_ = std::clamp(table.GetFixedRowCount(), 0, RowCount());
    fixedColumns_ = std::clamp(table.GetFixedColumnCount(), 0, ColumnCount());
}

int GridGeometry::IndexAt(const std::vector<int64_t>& starts, int64_t position, int first, int end)
{
    const int count = int(starts.size()) - 1;
    first = std::max(first, 0);
    end = std::min(end, count);
    if (first >= end || position < starts[size_t(first)] || position >= starts[size_t(end)])
        return -1;
    // The last start not after the position: rows of no height before it share its start
    // and are passed over.
    const auto begin = starts.begin() + first;
    const auto stop = starts.begin() + end + 1;
    // upper_bound finds the first start after the position, and the index before it is the answer.
    // With starts {0, 20, 20, 50} and position 20, it lands on index 3 and returns 2, skipping the
    // zero-height index 1.
    const auto after = std::upper_bound(begin, stop, position);
    return int(after - starts.begin()) - 1;
}

int GridGeometry::RowAt(int64_t y, int first, int end) const { return IndexAt(rowTops_, y, first, end); }

int GridGeometry::ColumnAt(int64_t x, int first, int end) const { return IndexAt(columnLefts_, x, first, end); }
