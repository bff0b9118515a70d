#include "gdi/RecordingDeviceContext.h"
#include "print/DialogInteger.h"
#include "print/PaperGeometry.h"
#include "print/PreviewMapping.h"
#include "print/PreviewPaging.h"
#include "print/PreviewScroll.h"
#include "print/PreviewZoom.h"

#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace {

DeviceCaps Screen96()
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    return caps;
}

} // namespace

TEST(PreviewZoomTest, StepsStayWithinThreeHundredToThreeThousand)
{
    struct Case {
        int zoom, amount, expected;
    };
    const Case cases[] = {
        {1000, +300, 1300},
        {2800, +300, 3000},
        {3000, +300, 3000},
        {400, -300, 300},
        {300, -300, 300},
        // A fitted zoom above the range comes back to its top either way.
        {3500, +300, 3000},
        {3500, -300, 3000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewZoom::Stepped(c.zoom, c.amount), c.expected) << c.zoom << " " << c.amount;
}

TEST(PreviewZoomTest, FitsTheChosenDirectionWithoutUpperLimit)
{
    using PreviewZoom::FitMode;
    EXPECT_EQ(PreviewZoom::Fitted({800, 1100}, {1000, 500}, FitMode::Width), 1250);
    EXPECT_EQ(PreviewZoom::Fitted({800, 1100}, {1000, 550}, FitMode::Height), 500);
    // Small paper in a large view: beyond the stepping range.
    EXPECT_EQ(PreviewZoom::Fitted({100, 100}, {4000, 3600}, FitMode::Width), 40000);
    // Never below 300, and a degenerate measurement gives the smallest zoom, not a crash.
    EXPECT_EQ(PreviewZoom::Fitted({800, 1100}, {100, 100}, FitMode::Height), 300);
    EXPECT_EQ(PreviewZoom::Fitted({0, 0}, {1000, 1000}, FitMode::Width), 300);
    EXPECT_EQ(PreviewZoom::Fitted({800, 1100}, {0, 0}, FitMode::Height), 300);
}

TEST(PaperGeometryTest, SixHundredDpiPrinter)
{
    const PaperGeometry g = PaperGeometry::FromPrinterCaps(SixHundredDpiLetter());
    EXPECT_EQ(g.paperWidth, 2157);
    EXPECT_EQ(g.paperHeight, 2792);
    EXPECT_EQ(g.leftOffset, 43);
    EXPECT_EQ(g.topOffset, 43);
    EXPECT_EQ(g.rightMargin, 85);
    EXPECT_EQ(g.bottomMargin, 60);
    EXPECT_EQ(g.printableWidth, 2029);
    EXPECT_EQ(g.printableHeight, 2689);
}

TEST(PaperGeometryTest, NoPrinterOrANonsensePrinterGivesA4)
{
    const PaperGeometry a4 = PaperGeometry::FromPrinter(std::nullopt);
    EXPECT_EQ(a4.paperWidth, 2100);
    EXPECT_EQ(a4.paperHeight, 2970);
    EXPECT_EQ(a4.printableWidth, 2100);
    EXPECT_EQ(a4.printableHeight, 2970);
    EXPECT_EQ(a4.leftOffset + a4.topOffset + a4.rightMargin + a4.bottomMargin, 0);
    DeviceCaps zeroDpi;
    zeroDpi.logPixelsX = 0;
    zeroDpi.physicalWidth = zeroDpi.physicalHeight = 100;
    EXPECT_EQ(PaperGeometry::FromPrinterCaps(zeroDpi), a4);
    DeviceCaps noPaper;
    EXPECT_EQ(PaperGeometry::FromPrinterCaps(noPaper), a4);
}

TEST(PreviewMappingTest, TenthsOfAMillimetreAtTheZoomWithYDownwards)
{
    RecordingDeviceContext dc(Screen96());
    SetPreviewMapping(dc, 1000);
    EXPECT_EQ(dc.LPtoDP(QPoint(254, 254)), QPoint(96, 96));
    EXPECT_EQ(dc.LPtoDP(QPoint(0, 0)), QPoint(0, 0));
    SetPreviewMapping(dc, 2000);
    EXPECT_EQ(dc.LPtoDP(QPoint(254, 508)), QPoint(192, 384));
    // A zoom of 1300 is 1300, not what a truncated small extent would make of it.
    SetPreviewMapping(dc, 1300);
    EXPECT_EQ(dc.LPtoDP(QPoint(25400, 0)), QPoint(12480, 0));
    EXPECT_EQ(dc.DPtoLP(QPoint(12480, 12480)), QPoint(25400, 25400));
}

TEST(PreviewMappingTest, PaperSitsFiveMillimetresInOrCentred)
{
    PaperGeometry g = PaperGeometry::A4();
    g.leftOffset = 43;
    g.topOffset = 40;
    // Narrow view (client narrower than paper + 100): 50 units from the left.
    PaperPlacement narrow = PlacePaper(g, 2150, 0, 0);
    EXPECT_EQ(narrow.paper, (GRect{50, 50, 2150, 3020}));
    EXPECT_EQ(narrow.printableOrigin, QPoint(93, 90));
    // Wide view: centred, the half difference truncated.
    EXPECT_EQ(PlacePaper(g, 3001, 0, 0).paper.left, 450);
    // Odd negative differences truncate toward zero before the 50-unit floor.
    EXPECT_EQ(PlacePaper(g, 2001, 0, 0).paper.left, 50);
    // Scrolled: both positions move the paper back.
    const PaperPlacement scrolled = PlacePaper(g, 2150, 30, 200);
    EXPECT_EQ(scrolled.paper.left, 20);
    EXPECT_EQ(scrolled.paper.top, -150);
}

TEST(PreviewScrollTest, RangesPagesAndClamping)
{
    PreviewScroller s;
    s.Recompute(2100, 2970, 1000, 1200);
    EXPECT_EQ(s.Vertical().maximum, 3070);
    EXPECT_EQ(s.Vertical().page, 1200);
    EXPECT_EQ(s.Horizontal().maximum, 2200);
    EXPECT_EQ(s.Vertical().LastPosition(), 1870);
    s.ScrollVertical(ScrollRequest::LineForward);
    EXPECT_EQ(s.Vertical().position, 15);
    s.ScrollVertical(ScrollRequest::PageForward);
    EXPECT_EQ(s.Vertical().position, 1215);
    s.ScrollVertical(ScrollRequest::PageForward);
    EXPECT_EQ(s.Vertical().position, 1870);
    s.ScrollVertical(ScrollRequest::ToStart);
    EXPECT_EQ(s.Vertical().position, 0);
    s.ScrollVertical(ScrollRequest::ToEnd);
    EXPECT_EQ(s.Vertical().position, 1870);
    // Top and bottom mean nothing to the horizontal bar.
    s.ScrollHorizontal(ScrollRequest::ToEnd);
    EXPECT_EQ(s.Horizontal().position, 0);
    s.ScrollHorizontal(ScrollRequest::LineBack);
    EXPECT_EQ(s.Horizontal().position, 0);
    // Every recomputation starts at the top-left again.
    s.Recompute(2100, 2970, 1000, 1200);
    EXPECT_EQ(s.Vertical().position, 0);
    EXPECT_EQ(s.Horizontal().position, 0);
    // A page covering the whole range hides the bar and pins it at 0, also when it covers
    // it exactly, as a fitted page does.
    s.Recompute(2100, 2970, 2200, 3070);
    EXPECT_FALSE(s.Vertical().Visible());
    EXPECT_FALSE(s.Horizontal().Visible());
    s.Recompute(2100, 2970, 2199, 3069);
    EXPECT_TRUE(s.Vertical().Visible());
    EXPECT_EQ(s.Vertical().LastPosition(), 1);
    s.Recompute(2100, 2970, 5000, 5000);
    EXPECT_FALSE(s.Vertical().Visible());
    s.ScrollVertical(ScrollRequest::PageForward);
    EXPECT_EQ(s.Vertical().position, 0);
}

TEST(PreviewScrollTest, EraseStaysOffWhileTheThumbIsDraggedThroughTheMiddle)
{
    PreviewScroller s;
    s.Recompute(2100, 2970, 1000, 1000);
    ScrollOutcome drag = s.ScrollVertical(ScrollRequest::Track, 500);
    EXPECT_TRUE(drag.moved);
    EXPECT_FALSE(drag.eraseAgain);
    EXPECT_FALSE(s.EraseFlag());
    s.ScrollVertical(ScrollRequest::Track, 600);
    EXPECT_FALSE(s.EraseFlag());
    // Reaching an end erases again, as does the end of the scrolling.
    EXPECT_TRUE(s.ScrollVertical(ScrollRequest::Track, 0).eraseAgain);
    EXPECT_TRUE(s.EraseFlag());
    s.ScrollVertical(ScrollRequest::Track, 700);
    EXPECT_FALSE(s.EraseFlag());
    EXPECT_TRUE(s.ScrollVertical(ScrollRequest::EndScroll).eraseAgain);
    EXPECT_TRUE(s.EraseFlag());
}

TEST(PreviewScrollTest, WheelScrollsALineForEverySixtyGathered)
{
    PreviewScroller s;
    s.Recompute(2100, 2970, 1000, 1000);
    s.ScrollVertical(ScrollRequest::Track, 300);
    // One notch forward: two lines up.
    EXPECT_EQ(s.Wheel(120), 2);
    EXPECT_EQ(s.Vertical().position, 270);
    // Four deltas of 30 backward: one line at the second and one at the fourth.
    EXPECT_EQ(s.Wheel(-30), 0);
    EXPECT_EQ(s.Wheel(-30), -1);
    EXPECT_EQ(s.Wheel(-30), 0);
    EXPECT_EQ(s.Wheel(-30), -1);
    EXPECT_EQ(s.Vertical().position, 300);
}

TEST(PreviewPagingTest, PageButtonsAndLabel)
{
    EXPECT_EQ(PageButtonsFor(1, 1), (PageButtonStates{false, false}));
    EXPECT_EQ(PageButtonsFor(1, 3), (PageButtonStates{false, true}));
    EXPECT_EQ(PageButtonsFor(3, 3), (PageButtonStates{true, false}));
    // Beyond a page count that shrank: back only.
    EXPECT_EQ(PageButtonsFor(5, 3), (PageButtonStates{true, false}));
    EXPECT_EQ(PageLabelText(1, 3), QStringLiteral("1 / 3"));
}

TEST(DialogIntegerTest, AcceptsSignedDecimalIntegersOnly)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"35", 35},
        {"  -5\t", -5},
        {"+12", 12},
        {"0", 0},
        {"007", 7},
        {"1500", 1500},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {"-0", std::nullopt},
        {"+0", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadDialogInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Only the first 31 characters count.
    EXPECT_EQ(ReadDialogInteger(QStringLiteral("1") + QString(30, u' ') + QStringLiteral("x")), 1);
    EXPECT_EQ(ReadDialogInteger(QStringLiteral("1") + QString(29, u' ') + QStringLiteral("x")), std::nullopt);
}
