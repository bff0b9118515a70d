#include "CliRun.h"
#include "PrintedPdf.h"
#include "TempHome.h"
#include "settings/StockChoice.h"
#include "stock/StockLibrary.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// vennory sheet --stock read back from its PDF at 300 dpi (PrintedPdf.h).

namespace {

struct Placement {
    const char* product;
    QStringList extra;      // more options
    QPointF offsetMm{0, 0}; // the calibration offset they ask for
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.product; }

class StockPrintTest : public ::testing::TestWithParam<Placement> {
protected:
    TempHome home_;
};

} // namespace

// Fifty labels from start 5: every symbol's centre on its die-cut label's centre (moved by
// the calibration where one is given), its bars inside the label, and every label scanning
// back to its serial in run order.
TEST_P(StockPrintTest, FiftyLabelsFromStartFiveLandOnTheirDieCutPlaces)
{
    const Placement& c = GetParam();
    const StockLibrary library = StockLibrary::Read(DefaultStockFolders());
    const StockProduct* product = library.Find(QString::fromLatin1(c.product));
    if (!product)
        GTEST_SKIP() << c.product << " is not installed (glabels-data)";

    const QString pdf = home_.file(QStringLiteral("stock.pdf"));
    const CliRun run = RunCli(QStringList{"sheet", "--home", home_.path(), "--serial", "1001", "--count", "50",
                                          "--copies", "1", "--pdf", pdf, "--stock", c.product, "--start", "5"}
                              + c.extra);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const int perSheet = LabelsPerSheet(*product);
    const int sheets = (4 + 50 + perSheet - 1) / perSheet;
    ASSERT_EQ(PdfPageCount(pdf), sheets);
    std::map<int, QImage> pages;
    std::vector<QImage> places;
    for (int k = 0; k < 50; ++k) {
        SCOPED_TRACE(k);
        const int position = 4 + k;
        const int sheet = position / perSheet;
        if (!pages.count(sheet))
            pages[sheet] = RasteriseGrayPage(pdf, sheet + 1, home_.path());
        const QImage& page = pages[sheet];
        ASSERT_FALSE(page.isNull());

        const QRectF placeMm = LabelPlace(*product, position % perSheet)->translated(c.offsetMm);
        const QRect place = PlacePixels(placeMm);
        const QRectF bars = BarsIn(page, place);
        ASSERT_FALSE(bars.isNull());
        EXPECT_TRUE(QRectF(place).adjusted(0, 0, 1, 1).contains(bars));
        const QPointF centreMm = bars.center() / kStockPixelsPerMm;
        EXPECT_NEAR(centreMm.x(), placeMm.center().x(), 0.2);
        EXPECT_NEAR(centreMm.y(), placeMm.center().y(), 0.2);
        places.push_back(PlacePicture(page, place));
    }
    const QStringList scanned = ScanPictures(places, home_.path());
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(scanned.value(k), QString::number(1001 + k)) << "label " << k;
}

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info)
{
    static const char* const kNames[] = {"AveryL7160", "Avery5160", "TwoLayouts", "AveryL7160Offset"};
    return kNames[info.index];
}

const Placement kPlacements[] = {
    {"Avery L7160"},
    {"Avery 5160"},
    {"Staples EU BC Supreme"},
    {"Avery L7160", {"--offset", "1.5,-0.8"}, {1.5, -0.8}},
};

INSTANTIATE_TEST_SUITE_P(Products, StockPrintTest, ::testing::ValuesIn(kPlacements), PlacementName);

// What cannot be printed onto stock is refused before the serial run, naming the reason.
TEST(StockPrintCommandLine, RefusalsAreUsageErrorsNamingTheReason)
{
    TempHome home;
    const StockLibrary library = StockLibrary::Read(DefaultStockFolders());
    if (!library.Find(QStringLiteral("Avery L7160")))
        GTEST_SKIP() << "glabels-data is not installed";
    const QString pdf = home.file(QStringLiteral("stock.pdf"));
    struct Case {
        QStringList options;
        const char* reason;
    };
    const Case cases[] = {
        {{"--pdf", pdf, "--stock", "Nobody 0000"}, "unknown label product \"Nobody 0000\""},
        {{"--pdf", pdf, "--stock", "Avery L7160", "--start", "22"}, "which has 21 on a sheet (1 to 21)"},
        {{"--pdf", pdf, "--stock", "Avery L7160", "--paper", "Letter"}, "the paper is 215.9 x 279.4 mm"},
        {{"--pdf", pdf, "--start", "2"}, "--start and --outlines need label stock"},
        {{"--pdf", pdf, "--stock", "table", "--outlines"}, "--start and --outlines need label stock"},
        {{"--pdf", pdf, "--stock", "one-per-page", "--start", "2"}, "one-per-page, which has 1 on a sheet"},
        {{"--stock", "Avery L7160"}, "need --pdf or --printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const CliRun run = RunCli(QStringList{"sheet", "--home", home.path(), "--count", "2"} + c.options);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(pdf));
        // Refused before the serial run: no code.txt was read or written.
        EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("code.txt"))));
    }
}

// The choice stored in the settings applies without --stock, with --stock table the table
// prints, and one-per-page puts each label on a page of the paper given.
TEST(StockPrintCommandLine, StoredChoiceTableAndOnePerPage)
{
    TempHome home;
    const StockLibrary library = StockLibrary::Read(DefaultStockFolders());
    if (!library.Find(QStringLiteral("Avery L7160")))
        GTEST_SKIP() << "glabels-data is not installed";
    ASSERT_TRUE(StockChoiceStore().Store({QStringLiteral("Avery L7160"), 20, false}));
    const QString pdf = home.file(QStringLiteral("stock.pdf"));
    const QStringList sheet{"sheet", "--home", home.path(), "--serial", "7", "--count", "3", "--copies", "1"};

    CliRun run = RunCli(sheet + QStringList{"--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PdfPageCount(pdf), 2); // positions 20 and 21, then 1 of the next sheet
    EXPECT_EQ(PdfPageSize(pdf), QStringLiteral("595 x 842"));

    run = RunCli(sheet + QStringList{"--pdf", pdf, "--stock", "table"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PdfPageCount(pdf), 1); // three labels in a table of one row

    // Copies as they come: each row's copies one after the other.
    run = RunCli({"sheet", "--home", home.path(), "--serial", "7", "--count", "2", "--copies", "2", "--pdf", pdf,
                  "--stock", "one-per-page", "--paper", "50x30mm"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(PdfPageCount(pdf), 4);
    const QStringList expected{"7", "7", "8", "8"};
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(ScanSheetPage(pdf, page, 1, 1, home.path()), QStringList{expected[page - 1]});
    ASSERT_TRUE(StockChoiceStore().Store({}));
}

// Labels squeezed below one printer dot a module may not scan on paper: on the command line
// they are a finding of the label check (exit 3), the PDF still written.
TEST(StockPrintCommandLine, SqueezedLabelsAreAFindingOfTheLabelCheck)
{
    TempHome home;
    const QString pdf = home.file(QStringLiteral("narrow.pdf"));
    // 24 characters are 357 modules; a PDF page 10 mm wide holds 330 dots inside the margins.
    const QStringList sheet{"sheet",        "--home", home.path(), "--serial", "123456789012345678901234",
                            "--count",      "1",      "--copies",  "2",        "--stock",
                            "one-per-page", "--pdf",  pdf};
    CliRun run = RunCli(sheet + QStringList{"--paper", "10x30mm"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("too narrow for one printer dot a module"), std::string::npos) << run.err;
    EXPECT_EQ(PdfPageCount(pdf), 2);

    run = RunCli(sheet + QStringList{"--paper", "10x30mm", "--no-verify"});
    EXPECT_EQ(run.exitCode, 0) << run.err; // still warned, but not checked
    run = RunCli(sheet + QStringList{"--paper", "100x30mm"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}
