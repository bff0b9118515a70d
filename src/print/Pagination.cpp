/*
 * Counts page breaks over row heights and derives the page size in table units. Pagination walks
 * the body rows, adding heights until the sum passes the body height. PageBreaks keeps the starts
 * of one such walk so that later lookups need no walk.
 */
#include "Pagination.h"

#include "gdi/CoordinateLimit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int64_t kLargestPageSize = kPageUnitsLimit;

// Tenths of a millimetre per pixel on a 96-dpi display, about 2.646.
constexpr double kNominalDisplayTenths = 254.0 / 96.0;

} // namespace

// fixedRows is clamped into 0..row count, so a count beyond the rows leaves no body rows.
Pagination::Pagination(std::span<const int32_t> heights, int fixedRows, int64_t bodyHeight)
    : heights_(heights), firstBodyRow_(std::clamp(fixedRows, 0, int(heights.size()))), bodyHeight_(bodyHeight)
{}

int Pagination::PageCount() const
{
    int64_t filled = 0;
    int pages = 1;
    for (size_t row = size_t(firstBodyRow_); row < heights_.size(); ++row) {
        filled += heights_[row];
        // With body height 100 and heights 60, 50, 120: 110 passes, so page 2 starts at the 50;
        // 170 passes, so page 3 holds the 120 alone; the count is 3.
        if (filled > bodyHeight_) {
            ++pages;
            filled = heights_[row];
        }
    }
    return pages;
}

int Pagination::FirstRowOfPage(int page) const
{
    const int rowCount = int(heights_.size());
    int64_t filled = 0;
    int current = 1;
    int row = firstBodyRow_;
    while (current < page && row < rowCount) {
        filled += heights_[size_t(row)];
        if (filled > bodyHeight_) {
            ++current;
            // A page's first row is the row whose height opened it. A page below 2 never enters
            // the loop and gets the first body row.
            if (current == page)
                return row;
            filled = heights_[size_t(row)];
        }
        ++row;
    }
    return row;
}

std::vector<int> Pagination::PageStarts() const
{
    // The first page starts at the first body row even when there are no body rows, so the list is
    // never empty.
    std::vector<int> starts{firstBodyRow_};
    int64_t filled = 0;
    for (size_t row = size_t(firstBodyRow_); row < heights_.size(); ++row) {
        filled += heights_[row];
        if (filled > bodyHeight_) {
            starts.push_back(int(row));
            filled = heights_[row];
        }
    }
    return starts;
}

PageBreaks::PageBreaks(std::span<const int32_t> heights, int fixedRows, int64_t bodyHeight)
    : starts_(Pagination(heights, fixedRows, bodyHeight).PageStarts()), rowCount_(int(heights.size())),
      bodyHeight_(bodyHeight)
{}

int PageBreaks::FirstRowOfPage(int page) const
{
    if (page < 1)
        return starts_.front();
    if (size_t(page) > starts_.size())
        return rowCount_;
    return starts_[size_t(page) - 1];
}

int64_t PageWidthScaledToTable(std::span<const int32_t> columnWidths, int32_t leftMargin, int32_t rightMargin)
{
    int64_t width = int64_t(leftMargin) + rightMargin;
    for (const int32_t column : columnWidths)
        width += column; // at most 2^16 columns of 2^31: no overflow in 64 bits
    return std::clamp<int64_t>(width, -kLargestPageSize, kLargestPageSize);
}

int64_t PageWidthAtDisplayScale(int64_t printableWidthTenths, int32_t leftMargin, int32_t rightMargin,
                                double displayTenthsPerUnit)
{
    // A table never painted on screen has no display scale yet; a 96-dpi display is what
    // such a table would have been laid out for.
    const double scale = std::isfinite(displayTenthsPerUnit) && displayTenthsPerUnit > 0.0 ? displayTenthsPerUnit
                                                                                           : kNominalDisplayTenths;
    // The result is truncated toward zero below: e.g. 2200 tenths at 2.6458 per unit is about
    // 831.5, giving 831.
    const double width = (double(printableWidthTenths) + leftMargin + rightMargin) / scale;
    if (!std::isfinite(width))
        return 0;
    return int64_t(std::clamp(std::trunc(width), double(-kLargestPageSize), double(kLargestPageSize)));
}

int PageHeightFor(int pageWidth, int widthPixels, int heightPixels)
{
    if (pageWidth <= 0 || widthPixels <= 0 || heightPixels <= 0)
        return 1;
    // Rounded to nearest, halves away from zero, in 64 bits.
    const int64_t product = int64_t(pageWidth) * heightPixels;
    // E.g. 831 x 3300 / 2400 is 1142.6; with half the divisor added, the integer division gives
    // 1143.
    const int64_t height = (product + widthPixels / 2) / widthPixels;
    return int(std::clamp<int64_t>(height, 1, kLargestPageSize));
}
