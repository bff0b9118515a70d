/*
 * Runs whole stock and table print jobs through a FakePrinter with a PrintPageCheck in between.
 * Each good job must come out as Printed, with its pages in `delivered`. A spoiled label must stop
 * the job as CheckFailed, with nothing delivered. SpoilingCheck sits between the print code and
 * the real check: for one chosen page it replays the recording onto a copy, wipes one label's
 * place, optionally draws another text there, and passes the copy on. Finish and every other page
 * go straight through.
 */
#include "pagecheck/PrintPageCheck.h"
#include "FakePrinter.h"
#include "barcode/LabelRenderer.h"
#include "print/PrintJob.h"
#include "print/StockPrintJob.h"
#include "stock/LabelStock.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/GbkText.h"

#include <gtest/gtest.h>

namespace {

// Builds "SN" plus the number zero-padded to six digits, for example 24 becomes "SN000024".
GbkText Serial(int n) { return QStringToGbk(QStringLiteral("SN%1").arg(n, 6, 10, QLatin1Char('0'))); }

// Gives SN000001 up to SN<count>, in order. Serials(30) fills one sheet of 21 labels and 9 labels
// of a second sheet.
QList<GbkText> Serials(int count)
{
    QList<GbkText> texts;
    for (int i = 1; i <= count; ++i)
        texts.append(Serial(i));
    return texts;
}

// An A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm.
StockProduct A4Sheet()
{
    StockProduct product;
    product.brand = QStringLiteral("Test");
    product.part = QStringLiteral("A21");
    product.paper = {QStringLiteral("A4"), 210, 297};
    product.labelWidthMm = 63.5;
    product.labelHeightMm = 38.1;
    product.layouts = {StockLayout{3, 7, 7.2, 15.15, 66.04, 38.1}};
    return product;
}

// Spoils one label of one page before the real check sees it: its place is wiped and
// another text's label drawn there, as a smudge or a stray print over the sheet would.
class SpoilingCheck : public PageCheck {
public:
    // The wrapped check is held by reference and must outlive this object. `label` indexes the
    // labels of page `page`, not the labels of the whole job.
    SpoilingCheck(PageCheck& check, int page, size_t label, GbkText over)
        : check_(check), page_(page), label_(label), over_(std::move(over))
    {}
    void CheckPage(int page, const RecordingDeviceContext& recorded, std::vector<PageLabel> labels) override
    {
        // Any other page passes through untouched. So does an index beyond the page's labels, for
        // example label 9 on a second sheet that holds only 9 labels (indices 0 to 8).
        if (page != page_ || label_ >= labels.size()) {
            check_.CheckPage(page, recorded, std::move(labels));
            return;
        }
        // `recorded` is const, so the spoiling is done on a fresh context with the same caps,
        // after replaying the whole page onto it.
        RecordingDeviceContext spoiled(recorded.Caps());
        recorded.ReplayOn(spoiled);
        const GRect place = labels[label_].place;
        spoiled.DrawFill(place, Qt::white);
        // With an empty text the place is only wiped, which leaves a label that cannot be read at
        // all.
        if (!over_.isEmpty())
            DrawStockLabel(spoiled, place, over_, kDefaultStockMarginMm);
        check_.CheckPage(page, spoiled, std::move(labels));
    }
    // Forwards, so the outcome of the whole job is still decided by the real check.
    std::optional<QString> Finish() override { return check_.Finish(); }

private:
    PageCheck& check_;
    int page_;
    size_t label_;
    GbkText over_;
};

// Label pictures in three picture columns, as the label sheet holds them: rows rows.
std::unique_ptr<CGridCtrl> LabelSheet(int rows)
{
    // Cell (row, column) holds the label numbered row * 3 + column + 1, so row 1, column 1 is
    // SN000005.
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(3);
    table->SetRowCount(rows);
    for (int column = 0; column < 3; ++column) {
        table->SetColumnWidth(column, 300, true); // a label of "SN000001" is 270 wide
        SetColumnKind(*table, column, 6);         // pictures
    }
    for (int row = 0; row < rows; ++row) {
        table->SetRowHeight(row, 70, true);
        for (int column = 0; column < 3; ++column)
            table->SetCellPicture(row, column, RenderLabelImage(Serial(row * 3 + column + 1)));
    }
    table->WriteProperty(GridProperty::IsShowDiglog, 0);
    return table;
}

class PrintPageCheckTest : public ::testing::Test {
protected:
    // The printer keeps each delivered job in `delivered`; every test starts with an empty printer
    // and a fresh check.
    FakePrinter printer{A4At300Dpi()};
    PrintPageCheck check{300};
};

} // namespace

TEST_F(PrintPageCheckTest, AGoodPrintOntoStockPassesAndIsSent)
{
    StockPrintRequest request;
    const StockProduct product = A4Sheet();
    request.texts = Serials(30); // a whole sheet and part of a second
    request.product = &product;
    const StockPrintResult printed = PrintOnStock(request, printer, QStringLiteral("job"), &check);
    EXPECT_EQ(printed.result.outcome, PrintOutcome::Printed) << printed.result.reason.toStdString();
    ASSERT_EQ(printer.delivered.size(), 1u);
    // 30 labels at 21 per sheet need exactly 2 pages.
    EXPECT_EQ(printer.delivered[0].pages.size(), 2u);
}

TEST_F(PrintPageCheckTest, ALabelDrawnOverStopsTheStockJobAndNothingIsSent)
{
    StockPrintRequest request;
    const StockProduct product = A4Sheet();
    request.texts = Serials(30);
    request.product = &product;
    // The second sheet's third label (SN000024) carries another text's bars.
    SpoilingCheck spoiling(check, 2, 2, Serial(99));
    const StockPrintResult printed = PrintOnStock(request, printer, QStringLiteral("job"), &spoiling);
    EXPECT_EQ(printed.result.outcome, PrintOutcome::CheckFailed);
    EXPECT_TRUE(printer.delivered.empty());
    // The reason names the page, the text that should be there and the text that was read instead.
    EXPECT_EQ(printed.result.reason, QStringLiteral("打印前校验失败: 第 2 页 SN000024 → SN000099"));
    // For a failed check the message shown is the reason itself, unchanged.
    EXPECT_EQ(PrintOutcomeMessage(printed.result), printed.result.reason);
}

TEST_F(PrintPageCheckTest, AWipedLabelIsUnreadable)
{
    StockPrintRequest request;
    const StockProduct product = A4Sheet();
    request.texts = Serials(3);
    request.product = &product;
    // Index 0 of page 1 is SN000001, wiped with nothing drawn over it.
    SpoilingCheck spoiling(check, 1, 0, GbkText());
    const StockPrintResult printed = PrintOnStock(request, printer, QStringLiteral("job"), &spoiling);
    EXPECT_EQ(printed.result.outcome, PrintOutcome::CheckFailed);
    EXPECT_EQ(printed.result.reason, QStringLiteral("打印前校验失败: 第 1 页 SN000001 → 无法读出"));
    EXPECT_TRUE(printer.delivered.empty());
}

TEST_F(PrintPageCheckTest, AGoodTablePrintPassesAndIsSent)
{
    const std::unique_ptr<CGridCtrl> table = LabelSheet(40); // more than one page
    const PrintResult result = PrintTableOn(*table, QStringLiteral("sheet"), printer, &check);
    EXPECT_EQ(result.outcome, PrintOutcome::Printed) << result.reason.toStdString();
    ASSERT_EQ(printer.delivered.size(), 1u);
    EXPECT_GT(printer.delivered[0].pages.size(), 1u);
}

TEST_F(PrintPageCheckTest, ACellDrawnOverStopsTheTableJobAndNothingIsSent)
{
    const std::unique_ptr<CGridCtrl> table = LabelSheet(4);
    // Labels of a page are counted row by row across the three columns, so index 4 is row 1,
    // column 1.
    SpoilingCheck spoiling(check, 1, 4, GbkText()); // SN000005, the middle of the second row
    const PrintResult result = PrintTableOn(*table, QStringLiteral("sheet"), printer, &spoiling);
    EXPECT_EQ(result.outcome, PrintOutcome::CheckFailed);
    EXPECT_EQ(result.reason, QStringLiteral("打印前校验失败: 第 1 页 SN000005 → 无法读出"));
    EXPECT_TRUE(printer.delivered.empty());
}
