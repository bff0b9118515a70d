/*
 * Tests for the print job path. PrintTable chooses a printer from the CurrentPrinter carried
 * between jobs, the platform's default or a print dialog's answer; PrintTable and PrintTableOn
 * then send each rendered page to that printer, and PrintOutcomeMessage turns the outcome into the
 * text shown to the operator. A fake printer and a fake platform count what was opened, offered
 * and delivered, the dialogs shown and the default lookups, so each test checks what actually
 * reached paper. Further tests cover PageFit refusing jobs that would lose picture labels,
 * SharedPictures merging identical images and PageRecorder holding only one page.
 */
#include "print/PrintJob.h"
#include "FakePrinter.h"
#include "print/PageFit.h"
#include "print/PageRecorder.h"
#include "print/PageRenderer.h"
#include "print/SharedPictures.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One text column of numbered rows, "r0", "r1", ...: each printed page shows which rows
// it holds. Long enough for several pages on A4.
std::unique_ptr<CGridCtrl> NumberedRows(int rows, bool showDialog = false)
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(2);
    table->SetRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        table->SetRowHeight(row, 40, true);
        // Each row's label goes into column 1; column 0 stays empty.
        table->SetCellText(row, 1, QStringToGbk(QStringLiteral("r%1").arg(row)));
    }
    // The dialog tests set this property so that PrintTable shows the print dialog; the other
    // tests clear it.
    table->WriteProperty(GridProperty::IsShowDiglog, showDialog ? 1 : 0);
    return table;
}

// Collects the strings drawn on a page, in drawing order, to show which row labels landed there.
QStringList TextsOn(const std::vector<RecordedOp>& page)
{
    QStringList texts;
    for (const RecordedOp& op : page)
        if (op.kind == RecordedOp::Kind::Text)
            texts.append(op.text);
    return texts;
}

class PrintJobTest : public ::testing::Test {
protected:
    // Each test starts with its own printer and a platform with no default printer, which the
    // no-printer test relies on.
    std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>(A4At300Dpi());
    FakePrinterPlatform platform;
    CurrentPrinter current; // a fresh process's
};

TEST_F(PrintJobTest, EveryPageInOrderOnTheDefaultPrinterWhenNoDialogIsWanted)
{
    platform.defaultPrinter = printer;
    auto table = NumberedRows(200);

    EXPECT_EQ(PrintTable(*table, QStringLiteral("Vennoryv5.0"), platform, current), PrintOutcome::Printed);

    // A second renderer on the same table gives the page count and first rows the job is expected
    // to have used.
    PageRenderer renderer(*table);
    const int pageCount = renderer.PageCount();
    ASSERT_GE(pageCount, 3);
    EXPECT_EQ(platform.dialogsShown, 0);
    ASSERT_EQ(printer->delivered.size(), 1u);
    const FakePrinter::Document& document = printer->delivered[0];
    EXPECT_EQ(document.name, QStringLiteral("Vennoryv5.0"));
    ASSERT_EQ(int(document.pages.size()), pageCount);
    // Each page must show its own first row's label, and never the previous page's first row, so
    // no row is printed on two pages.
    for (int page = 1; page <= pageCount; ++page) {
        const QStringList texts = TextsOn(document.pages[page - 1]);
        const int first = renderer.FirstRowOfPage(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("r%1").arg(first))) << "page " << page;
        // The page before's first row belongs to that page only.
        if (page > 1)
            EXPECT_FALSE(texts.contains(QStringLiteral("r%1").arg(renderer.FirstRowOfPage(page - 1))));
    }
    // The default printer stays the current one for the next jobs.
    EXPECT_EQ(current.printer, printer);
    EXPECT_FALSE(current.chosenThroughDialog);
}

TEST_F(PrintJobTest, JobsWithoutDialogKeepTheirPrinterWhenTheDefaultChanges)
{
    platform.defaultPrinter = printer;
    auto table = NumberedRows(5);
    ASSERT_EQ(PrintTable(*table, QString(), platform, current), PrintOutcome::Printed);
    // The platform's default now changes, but the second job still goes to the first printer.
    platform.defaultPrinter = std::make_shared<FakePrinter>(A4At300Dpi());
    ASSERT_EQ(PrintTable(*table, QString(), platform, current), PrintOutcome::Printed);

    // The default was looked up only once: the second job took the printer kept in current.
    EXPECT_EQ(platform.defaultLookups, 1);
    EXPECT_EQ(printer->delivered.size(), 2u);
}

// A printer that fails anywhere in the job leaves nothing on paper, and the operator is
// told (an unreported failure would pass for a printed sheet).
TEST_F(PrintJobTest, APrinterFailingAnywhereReceivesNothingAndTheJobFails)
{
    struct Case {
        const char* name;
        void (*breakPrinter)(FakePrinter&);
    };
    const Case cases[] = {
        {"document refused", [](FakePrinter& p) { p.refuseDocument = true; }},
        {"page 2 refused", [](FakePrinter& p) { p.refusePage = 2; }},
        {"pages refused at the end", [](FakePrinter& p) { p.refuseClose = true; }},
    };
    for (const Case& c : cases) {
        // A new printer and a fresh CurrentPrinter for each case keep the opened and delivered
        // counts from mixing between cases.
        auto failing = std::make_shared<FakePrinter>(A4At300Dpi());
        c.breakPrinter(*failing);
        CurrentPrinter fresh;
        platform.defaultPrinter = failing;
        auto table = NumberedRows(200);

        EXPECT_EQ(PrintTable(*table, QString(), platform, fresh), PrintOutcome::Failed) << c.name;
        // Even when only page 2 or the closing step is refused, no document counts as delivered,
        // and it was opened exactly once.
        EXPECT_TRUE(failing->delivered.empty()) << c.name;
        EXPECT_EQ(failing->opened.size(), 1u) << c.name;
        // The printer stays the current one: the next job may well succeed on it.
        EXPECT_EQ(fresh.printer, failing) << c.name;
    }
}

TEST_F(PrintJobTest, NoPageIsOfferedAfterTheFirstRefusedOne)
{
    printer->refusePage = 2;
    auto table = NumberedRows(200);
    // PrintTableOn sends the job straight to this printer, bypassing the platform's choice.
    EXPECT_EQ(PrintTableOn(*table, QString(), *printer), PrintOutcome::Failed);
    ASSERT_GE(PageRenderer(*table).PageCount(), 3);
    // Only pages 1 and 2 were offered, although the table has at least three pages.
    EXPECT_EQ(printer->pagesOffered, 2);
}

TEST_F(PrintJobTest, WithoutAnyPrinterTheJobReportsNoPrinter)
{
    auto table = NumberedRows(5);
    EXPECT_EQ(PrintTable(*table, QString(), platform, current), PrintOutcome::NoPrinter);
    // With neither a default nor an earlier choice, no current printer is recorded.
    EXPECT_EQ(current.printer, nullptr);

    // A dialog confirmed without a printer to print on is no better.
    auto dialogTable = NumberedRows(5, true);
    // The queued dialog answer is a confirmation that carries no printer.
    platform.dialogAnswers.push_back({true, nullptr});
    EXPECT_EQ(PrintTable(*dialogTable, QString(), platform, current), PrintOutcome::NoPrinter);
}

TEST_F(PrintJobTest, CancellingTheDialogPrintsNothingAndKeepsTheCurrentPrinter)
{
    current.printer = printer;
    auto table = NumberedRows(5, true);
    // The flag is set before the job so the test can show that a cancelled job clears it.
    table->PrintState().previewFlag = true;

    EXPECT_EQ(PrintTable(*table, QString(), platform, current), PrintOutcome::Cancelled);

    EXPECT_EQ(platform.dialogsShown, 1);
    // The printer already in current was never opened.
    EXPECT_TRUE(printer->opened.empty());
    EXPECT_EQ(current.printer, printer);
    EXPECT_FALSE(table->PrintState().previewFlag);
}

TEST_F(PrintJobTest, AConfirmedDialogChoosesThePrinterAndPresetsTheNextDialog)
{
    auto chosen = std::make_shared<FakePrinter>(A4At300Dpi());
    platform.defaultPrinter = printer;
    platform.dialogAnswers.push_back({true, chosen});
    auto table = NumberedRows(5, true);

    ASSERT_EQ(PrintTable(*table, QString(), platform, current), PrintOutcome::Printed);
    EXPECT_EQ(chosen->delivered.size(), 1u);
    EXPECT_TRUE(printer->opened.empty());
    EXPECT_EQ(current.printer, chosen);
    EXPECT_TRUE(current.chosenThroughDialog);

    // The next dialog opens on that choice; cancelling it prints nothing.
    EXPECT_EQ(PrintTable(*table, QString(), platform, current), PrintOutcome::Cancelled);
    // Each dialog records the printer it was preset to: none for the first, the chosen one for the
    // second.
    ASSERT_EQ(platform.presets.size(), 2u);
    EXPECT_EQ(platform.presets[0], nullptr);
    EXPECT_EQ(platform.presets[1], chosen);
    EXPECT_EQ(chosen->delivered.size(), 1u);

    // Tables without the dialog now print on the chosen printer too.
    auto quiet = NumberedRows(5, false);
    ASSERT_EQ(PrintTable(*quiet, QString(), platform, current), PrintOutcome::Printed);
    EXPECT_EQ(chosen->delivered.size(), 2u);
    // Across all three jobs the platform's default was never consulted.
    EXPECT_EQ(platform.defaultLookups, 0);
}

TEST(PrintOutcomeMessage, TheTwoMessagesAndSilenceOtherwise)
{
    // Each failure outcome has its own message, compared here verbatim.
    EXPECT_EQ(PrintOutcomeMessage(PrintOutcome::NoPrinter), QStringLiteral("打印机初始化出错,请检查打印设置!"));
    EXPECT_EQ(PrintOutcomeMessage(PrintOutcome::Failed), QStringLiteral("打印表格出错,请检查打印设置或稍候重试!"));
    EXPECT_EQ(PrintOutcomeMessage(PrintOutcome::LabelsLeftOut), QStringLiteral("抱歉~ 纸张太小,部分条码无法打印!"));
    // The reason is the command line's; the window's message stays the same whatever it says.
    EXPECT_EQ(PrintOutcomeMessage(PrintResult(PrintOutcome::Failed, QStringLiteral("No space left on device"))),
              PrintOutcomeMessage(PrintOutcome::Failed));
    // Printed and Cancelled give an empty result, so no message is shown.
    EXPECT_FALSE(PrintOutcomeMessage(PrintOutcome::Printed));
    EXPECT_FALSE(PrintOutcomeMessage(PrintOutcome::Cancelled));
    EXPECT_EQ(kPrintMessageCaption, QStringLiteral("错误"));
}

QImage Picture(int width, int height, QRgb fill)
{
    // An RGB32 image of one colour; LabelGrid uses 8x4 black ones as labels.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

// Three picture columns of 100 and a text column, two rows of 100, a label in every
// picture cell: 6 labels.
std::unique_ptr<CGridCtrl> LabelGrid()
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(4);
    table->SetRowCount(2);
    for (int column = 0; column < 4; ++column) {
        table->SetColumnWidth(column, 100, true);
        // Columns 0 to 2 hold pictures and column 3 holds text, all 100 wide, so the picture
        // columns end at 100, 200 and 300.
        if (column < 3)
            SetColumnKind(*table, column, 6); // pictures
    }
    for (int row = 0; row < 2; ++row) {
        table->SetRowHeight(row, 100, true);
        for (int column = 0; column < 3; ++column)
            table->SetCellPicture(row, column, Picture(8, 4, qRgb(0, 0, 0)));
        table->SetCellText(row, 3, GbkText("text"));
    }
    return table;
}

PageLayout Room(int columnAreaWidth, int bodyHeight)
{
    // Only the column area width and the body height are set; every other layout field keeps its
    // default.
    PageLayout layout;
    layout.columnAreaWidth = columnAreaWidth;
    layout.bodyHeight = bodyHeight;
    return layout;
}

TEST(PageFit, FindsTheLabelsNoPageShowsWhole)
{
    struct Case {
        const char* name;
        std::function<void(CGridCtrl&)> change;
        PageLayout layout;
        PageFit::Problem problem;
        int leftOut;
    };
    const auto none = [](CGridCtrl&) {};
    // Worked cases. With an area of 250, the third picture column ends at 300, so its 2 labels are
    // lost. A 150-high row 1 exceeds the body of 100 and loses its 3 labels. If the cell at (1,2)
    // is emptied, only 1 label in that column is lost. With no width or no height, all 6 labels
    // are lost.
    const Case cases[] = {
        {"every column and row fits exactly", none, Room(400, 100), PageFit::Problem::None, 0},
        {"the text column past the area loses no label", none, Room(300, 100), PageFit::Problem::None, 0},
        {"the third picture column is past the area", none, Room(250, 100), PageFit::Problem::PicturesLeftOut, 2},
        {"a picture row taller than the body", [](CGridCtrl& t) { t.SetRowHeight(1, 150, true); }, Room(400, 100),
         PageFit::Problem::PicturesLeftOut, 3},
        {"a text row taller than the body keeps its page of its own",
         [](CGridCtrl& t) {
             // The added row 2 holds no picture, so its height of 500 costs no label.
             t.SetRowCount(3);
             t.SetRowHeight(2, 500, true);
         },
         Room(400, 100), PageFit::Problem::None, 0},
        {"a picture column without pictures", [](CGridCtrl& t) { t.SetCellPicture(1, 2, QImage()); }, Room(250, 100),
         PageFit::Problem::PicturesLeftOut, 1},
        {"no body height at all", none, Room(400, 0), PageFit::Problem::NoRoom, 6},
        {"no column area at all", none, Room(-20, 100), PageFit::Problem::NoRoom, 6},
        {"heading rows are never left out",
         [](CGridCtrl& t) {
             // Row 0 becomes a heading row; its height of 900 exceeds the body, yet no label
             // counts as lost.
             t.SetFixedRowCount(1);
             t.SetRowHeight(0, 900, true);
         },
         Room(400, 100), PageFit::Problem::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = LabelGrid();
        c.change(*table);
        const PageFit fit = CheckPageFit(*table, c.layout);
        EXPECT_EQ(fit.problem, c.problem);
        EXPECT_EQ(fit.picturesLeftOut, c.leftOut);
        // AllFit holds exactly when no problem was found.
        EXPECT_EQ(fit.AllFit(), c.problem == PageFit::Problem::None);
    }
    // A table without body rows fits whatever the layout.
    CGridCtrl empty;
    // A default table has no body rows, so even a negative width and height fit.
    EXPECT_TRUE(CheckPageFit(empty, Room(-5, -5)).AllFit());
}

// Labels the paper leaves out are refused before the printer hears of the job, with the
// reason the command line prints.
TEST(PageFit, APrintJobLosingLabelsSendsNothing)
{
    auto printer = std::make_shared<FakePrinter>(A4At300Dpi());
    auto table = LabelGrid();
    table->WriteProperty(GridProperty::SizeToWidth, 1);
    // Row 0's 3 labels cannot fit, while row 1's 3 can: hence "3 of 6" in the reason.
    table->SetRowHeight(0, 5000, true); // taller than any A4 page at this width
    const PrintResult result = PrintTableOn(*table, QString(), *printer);
    EXPECT_EQ(result, PrintOutcome::LabelsLeftOut);
    // The job is refused before the printer is ever opened.
    EXPECT_TRUE(printer->opened.empty());
    EXPECT_TRUE(result.reason.startsWith(QStringLiteral("the paper leaves no room for 3 of 6 labels (")))
        << result.reason.toStdString();
    EXPECT_TRUE(result.reason.contains(QStringLiteral("paper 210x297mm"))) << result.reason.toStdString();

    // The same table on paper that holds it prints.
    table->SetRowHeight(0, 100, true);
    EXPECT_EQ(PrintTableOn(*table, QString(), *printer), PrintOutcome::Printed);
    EXPECT_EQ(printer->delivered.size(), 1u);
}

TEST(SharedPictures, IdenticalPicturesBecomeOneAndTheirPixelsStay)
{
    SharedPictures shared;
    QImage bars = Picture(17, 5, qRgb(255, 255, 255));
    // Black bars on every third column give an image whose pixels matter, not just one fill
    // colour.
    for (int x = 0; x < 17; x += 3)
        for (int y = 0; y < 5; ++y)
            bars.setPixel(x, y, qRgb(0, 0, 0));
    const QImage copy = bars.copy(); // same pixels, another QImage
    ASSERT_NE(copy.cacheKey(), bars.cacheKey());

    const QImage first = shared.Share(bars);
    // The copy has the same pixels, so Share returns the image stored for the first call, with the
    // same cacheKey.
    const QImage second = shared.Share(copy);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(first, bars);
    EXPECT_EQ(first.format(), bars.format());

    // One pixel off is another picture.
    QImage grey = bars.copy();
    // Changing a single pixel is enough to make a second distinct picture, so DistinctCount
    // becomes 2.
    grey.setPixel(1, 1, qRgb(254, 254, 254));
    const QImage kept = shared.Share(grey);
    EXPECT_EQ(kept, grey);
    EXPECT_NE(kept.cacheKey(), first.cacheKey());
    EXPECT_EQ(shared.DistinctCount(), 2);
}

// Pages reach the printer one at a time as they are drawn, and only the page being drawn
// is held: a page once handed over is gone from the recorder.
TEST(PageRecorder, HoldsOnlyThePageBeingDrawn)
{
    PageRecorder recorder(A4At300Dpi());
    recorder.StartPage();
    recorder.DrawFill(GRect{0, 0, 10, 10}, Qt::black);
    recorder.DrawFill(GRect{0, 0, 10, 10}, Qt::black);
    // Both fills on the first page are held as recorded operations.
    EXPECT_EQ(recorder.CurrentPage().Ops().size(), 2u);
    recorder.StartPage();
    // Starting page 2 leaves the current page empty, while the page count still counts both.
    EXPECT_TRUE(recorder.CurrentPage().Ops().empty());
    EXPECT_EQ(recorder.PageCount(), 2);
}

TEST(PageRecorder, PicturesOfEveryPageShareOneImagePerContent)
{
    PageRecorder recorder(A4At300Dpi());
    const QImage label = Picture(8, 4, qRgb(0, 0, 0));
    for (int page = 0; page < 3; ++page) {
        recorder.StartPage();
        for (int copy = 0; copy < 4; ++copy)
            recorder.DrawPicture(GRect{copy * 10, 0, copy * 10 + 8, 4}, label.copy(), QRect(0, 0, 8, 4));
    }
    QSet<qint64> keys;
    EXPECT_EQ(recorder.PageCount(), 3);
    const std::vector<RecordedOp>& last = recorder.CurrentPage().Ops();
    ASSERT_EQ(last.size(), 4u);
    for (const RecordedOp& op : last)
        keys.insert(op.picture.cacheKey());
    // All four pictures on the last page share one cacheKey, and across the three pages only one
    // distinct picture is kept.
    EXPECT_EQ(keys.size(), 1);
    EXPECT_EQ(recorder.DistinctPictureCount(), 1);
}

} // namespace
