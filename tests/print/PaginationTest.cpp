#include "print/Pagination.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Pagination, CountsPagesAndFindsTheirFirstRows)
{
    struct Case {
        const char* name;
        std::vector<int32_t> heights;
        int fixedRows;
        int64_t body;
        int pages;
        std::vector<int> firstRows; // pages 1, 2, ...: the last one lies beyond the count
    };
    const std::vector<int32_t> thirty(30, 57);
    const Case cases[] = {
        {"12 rows of 57 fill a 700 body", std::vector<int32_t>(12, 57), 0, 700, 1, {0, 12}},
        {"30 rows on three pages", thirty, 0, 700, 3, {0, 12, 24, 30}},
        {"exact fit stays on one page", {300, 400}, 0, 700, 1, {0, 2}},
        {"one unit over opens the next page", {300, 401}, 0, 700, 2, {0, 1, 2}},
        {"an over-tall only row counts two pages", {800}, 0, 700, 2, {0, 0, 1}},
        {"heading rows are not paginated", {20, 20, 350, 350, 350}, 2, 700, 2, {2, 4, 5}},
        {"no body rows: one page, first row beyond the last", {20, 20}, 2, 700, 1, {2, 2}},
        {"a negative body opens a page per row", {10, 10}, 0, -5, 3, {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pagination pagination(c.heights, c.fixedRows, c.body);
        EXPECT_EQ(pagination.PageCount(), c.pages);
        for (size_t page = 0; page < c.firstRows.size(); ++page)
            EXPECT_EQ(pagination.FirstRowOfPage(int(page) + 1), c.firstRows[page]) << "page " << page + 1;
    }
}

TEST(Pagination, PageSizeFollowsTheTableOrTheDisplay)
{
    const std::vector<int32_t> columns(4, 125);
    const int64_t width = PageWidthScaledToTable(columns, 40, 40);
    EXPECT_EQ(width, 580);
    EXPECT_EQ(PageHeightFor(int(width), 4800, 6800), 822); // 821.67 rounded

    // One unit per pixel of a 96-dpi display: (2000 + 80) tenths over 254 / 96.
    EXPECT_EQ(PageWidthAtDisplayScale(2000, 40, 40, 254.0 / 96.0), 786);
    // A table never shown on screen has no display scale: it is laid out as for 96 dpi.
    EXPECT_EQ(PageWidthAtDisplayScale(2000, 40, 40, 0.0), 786);
    EXPECT_EQ(PageWidthAtDisplayScale(2000, 40, 40, -1.0), 786);

    // Sizes without a positive value never divide by zero.
    EXPECT_EQ(PageHeightFor(580, 0, 6800), 1);
    EXPECT_EQ(PageHeightFor(0, 4800, 6800), 1);
    EXPECT_GT(PageHeightFor(1 << 27, 1, 1 << 30), 0);
    const std::vector<int32_t> huge(3, INT32_MAX);
    EXPECT_GT(PageWidthScaledToTable(huge, INT32_MAX, INT32_MAX), 0);
}
