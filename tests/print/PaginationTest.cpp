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
        // The one-pass starts are the same pages.
        EXPECT_EQ(pagination.PageStarts(), std::vector<int>(c.firstRows.begin(), c.firstRows.begin() + c.pages));
    }
}

// The value the print job and the preview share answers every page as the walk does,
// below the first page and beyond the last included, and keeps its body height.
TEST(Pagination, PageBreaksAnswerEveryPageAsTheWalkDoes)
{
    struct Case {
        std::vector<int32_t> heights;
        int fixedRows;
        int64_t body;
    };
    const Case cases[] = {
        {std::vector<int32_t>(30, 57), 0, 700},
        {{20, 20, 350, 350, 350}, 2, 700},
        {{800, 10, 900}, 0, 700},
        {{20, 20}, 2, 700},
        {{10, 10}, 0, -5},
        {{}, 0, 700},
    };
    for (const Case& c : cases) {
        const Pagination walk(c.heights, c.fixedRows, c.body);
        const PageBreaks breaks(c.heights, c.fixedRows, c.body);
        ASSERT_EQ(breaks.PageCount(), walk.PageCount());
        EXPECT_EQ(breaks.BodyHeight(), c.body);
        for (int page = -1; page <= walk.PageCount() + 2; ++page)
            EXPECT_EQ(breaks.FirstRowOfPage(page), walk.FirstRowOfPage(page)) << "page " << page;
    }
    // Never laid out: the headings' one page.
    EXPECT_EQ(PageBreaks().PageCount(), 1);
}

// A long table of mixed heights, over-tall rows among them, counted in one pass: every
// page starts where walking from the first row says, as the rule states it.
TEST(Pagination, OnePassStartsMatchTheRuleOnManyPages)
{
    std::vector<int32_t> heights{30, 30}; // two heading rows
    uint32_t seed = 17;
    for (int row = 0; row < 20000; ++row) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t pick = (seed >> 16) % 100;
        heights.push_back(pick < 3 ? int32_t(900 + pick) : int32_t(20 + pick * 3)); // 3% taller than the body
    }
    for (const int64_t body : {int64_t(700), int64_t(250), int64_t(0)}) {
        SCOPED_TRACE(body);
        // The rule, independently: a row opens a page when the page's rows with it pass the body.
        std::vector<int> expected{2};
        int64_t filled = 0;
        for (size_t row = 2; row < heights.size(); ++row) {
            if (filled + heights[row] > body) { // even on an empty page: over-tall rows
                expected.push_back(int(row));
                filled = 0;
            }
            filled += heights[row];
        }
        const Pagination pagination(heights, 2, body);
        const std::vector<int> starts = pagination.PageStarts();
        EXPECT_EQ(starts, expected);
        EXPECT_EQ(int(starts.size()), pagination.PageCount());
        for (const int page : {1, 2, int(starts.size()) / 2, int(starts.size())})
            EXPECT_EQ(pagination.FirstRowOfPage(page), starts[size_t(page) - 1]) << "page " << page;
        EXPECT_EQ(pagination.FirstRowOfPage(int(starts.size()) + 1), int(heights.size()));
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
