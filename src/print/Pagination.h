#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Which rows go on which page: rows fill a page while their heights, the new one
// included, add up to at most the body height; a row that does not fit opens the next
// page. A row taller than the body still opens a page of its own, which the page drawing
// leaves empty, so the count and the drawing agree on every page.
//
// Only reads the heights it is given; PageBreaks keeps what it counts.
class Pagination {
public:
    // heights: every row of the table, heading rows included; the first fixedRows are
    // heading rows and never paginated.
    Pagination(std::span<const int32_t> heights, int fixedRows, int64_t bodyHeight);

    // At least 1: a table without body rows still prints its headings on one page.
    int PageCount() const;
    // The row page p (from 1) begins with; the row count when p lies beyond the rows.
    // Walks from the first row: for one page. A document takes PageStarts once.
    int FirstRowOfPage(int page) const;
    // The first row of every page in one pass: PageCount() entries, page 1 first.
    std::vector<int> PageStarts() const;

private:
    std::span<const int32_t> heights_;
    int firstBodyRow_ = 0;
    int64_t bodyHeight_ = 0;
};

// The pages of one layout as a value: every page's first row, counted in one pass when the
// layout is made and then shared by whatever needs the pages (the print job's count and each
// page it draws, the preview's count and each page it shows), so that no page is found by
// paginating again.
class PageBreaks {
public:
    // One page, of the headings alone: a table that was never laid out.
    PageBreaks() = default;
    PageBreaks(std::span<const int32_t> heights, int fixedRows, int64_t bodyHeight);

    // At least 1.
    int PageCount() const { return int(starts_.size()); }
    // The row page p (from 1) begins with; the row count when p lies beyond the pages, the
    // first page's row when p is below 1.
    int FirstRowOfPage(int page) const;
    // The body height the rows were counted against, in table units.
    int64_t BodyHeight() const { return bodyHeight_; }

private:
    std::vector<int> starts_{0};
    int rowCount_ = 0;
    int64_t bodyHeight_ = 0;
};

// Page width in table units when the table is scaled to the page: every column, heading
// columns included, plus the left and right margins taken as plain numbers. Saturates
// instead of overflowing.
int64_t PageWidthScaledToTable(std::span<const int32_t> columnWidths, int32_t leftMargin, int32_t rightMargin);
// Page width in table units when one unit is one display pixel: the printable width plus
// both margins (0.1 mm) over the display's tenths of a millimetre per pixel. A display
// scale that is not a positive number counts as a 96-dpi display.
int64_t PageWidthAtDisplayScale(int64_t printableWidthTenths, int32_t leftMargin, int32_t rightMargin,
                                double displayTenthsPerUnit);
// The page height that keeps the device's proportions: W x Hpx / Wpx, rounded to nearest.
// Sizes that are not positive answer 1.
int PageHeightFor(int pageWidth, int widthPixels, int heightPixels);
