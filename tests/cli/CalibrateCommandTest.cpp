/*
 * Tests the calibrate command run in-process through RunCli. It covers storing, listing and
 * rejecting per-printer offsets and scales, and checks on rendered pages that a correction moves
 * the ink. Pages are rasterised to grayscale with pdftoppm at 300 dpi. CrossNear locates a
 * crosshair from dark-pixel counts, and ExpectCrossesMoved compares a plain page and a corrected
 * page at three points. Each test sets XDG_CONFIG_HOME to its own temporary directory and restores
 * the variable afterwards.
 */
#include "CliRun.h"
#include "settings/CalibrationStore.h"

#include "InkBounds.h"
#include "PrintedPdf.h"
#include "PrivateCups.h"
#include "TempHome.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr double kDpi = 300;
// About 11.81 pixels per millimetre.
constexpr double kPixelsPerMm = kDpi / 25.4;

// Removes any earlier .pgm first, so a pdftoppm run that writes nothing leaves no old page to
// read, and the QImage is null instead.
QImage Rasterise(const QString& pdf, const QString& scratch)
{
    const QString prefix = scratch + QStringLiteral("/raster");
    // A raw pixmap: the same pixels as a PNG without deflating and inflating them.
    QFile::remove(prefix + QStringLiteral(".pgm"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-singlefile"),
                                         QStringLiteral("-gray"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// The centre of the crosshair near (x, y) millimetres, in pixels: the middle of the rows
// its horizontal arm darkens most, and of the columns of its vertical arm.
QPointF CrossNear(const QImage& page, double xMm, double yMm)
{
    // A 12 mm square centred on the expected point, 141 pixels a side at 300 dpi. It is clipped to
    // the page so a cross near an edge still gets a window.
    const QRect window = QRect(int((xMm - 6) * kPixelsPerMm), int((yMm - 6) * kPixelsPerMm), int(12 * kPixelsPerMm),
                               int(12 * kPixelsPerMm))
                             .intersected(page.rect());
    std::vector<int> rows(window.height()), columns(window.width());
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (qGray(page.pixel(window.left() + x, window.top() + y)) < 128) {
                ++rows[y];
                ++columns[x];
            }
    // Weighted mean index of the counts above half the maximum, so the thick arm dominates and
    // stray pixels drop out. For example, {0,10,12,10,1} has a maximum of 12 and keeps indices 1
    // to 3, giving (10+24+30)/32 = 2.0. A blank window returns -1e9, so the expectations fail far
    // off.
    auto middle = [](const std::vector<int>& counts) {
        const int most = *std::max_element(counts.begin(), counts.end());
        double sum = 0, weight = 0;
        for (size_t i = 0; i < counts.size(); ++i)
            if (most > 0 && counts[i] * 2 > most) {
                sum += double(i) * counts[i];
                weight += counts[i];
            }
        return weight > 0 ? sum / weight : -1e9;
    };
    // The added 0.5 turns a pixel index into that pixel's centre.
    return {window.left() + middle(columns) + 0.5, window.top() + middle(rows) + 0.5};
}

// Cuts everything from "/CreationDate (" through the next ')', so PDFs written at different times
// can be compared byte for byte.
QByteArray StripDate(QByteArray bytes)
{
    const int at = bytes.indexOf("/CreationDate (");
    if (at >= 0)
        bytes.remove(at, bytes.indexOf(')', at) - at + 1);
    return bytes;
}

QByteArray PdfBytes(const QString& pdf)
{
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? StripDate(file.readAll()) : QByteArray("<unreadable>");
}

// The offset and scale as the calibration page should show them: the crosshair at p
// millimetres from the paper's top-left edge lands at offset + scale * p.
void ExpectCrossesMoved(const QImage& plain, const QImage& corrected, double offsetXMm, double offsetYMm, double scaleX,
                        double scaleY)
{
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(corrected.isNull());
    // Three crosses spread over the page, so a scale error shows up as a different shift at each
    // one.
    for (const QPointF mm : {QPointF(105, 148.5), QPointF(190, 277), QPointF(20, 20)}) {
        const QPointF before = CrossNear(plain, mm.x(), mm.y());
        // Offset in pixels plus the scaled plain position. For the (20,20) cross at about 236.2
        // px, an offset of 1.5 mm and a scale of 1.004 give 17.7 + 237.2 ≈ 254.9 px.
        const QPointF expected(offsetXMm * kPixelsPerMm + scaleX * before.x(),
                               offsetYMm * kPixelsPerMm + scaleY * before.y());
        const QPointF after = CrossNear(corrected, expected.x() / kPixelsPerMm, expected.y() / kPixelsPerMm);
        // The plain page may miss the nominal position by 1.5 px. The corrected page must land
        // within 1 px of the prediction built from the plain page.
        EXPECT_NEAR(before.x(), mm.x() * kPixelsPerMm, 1.5) << mm.x() << "," << mm.y();
        EXPECT_NEAR(before.y(), mm.y() * kPixelsPerMm, 1.5) << mm.x() << "," << mm.y();
        EXPECT_NEAR(after.x(), expected.x(), 1.0) << mm.x() << "," << mm.y();
        EXPECT_NEAR(after.y(), expected.y(), 1.0) << mm.x() << "," << mm.y();
    }
}

class CalibrateCommand : public testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", config_.path().toUtf8()); }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    // Read when the fixture is constructed, before SetUp changes the variable, so TearDown can put
    // the outer value back.
    QByteArray saved_ = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir config_;
    TempHome home_;
};

TEST_F(CalibrateCommand, StoresListsAndRefusesWhatItCannotRead)
{
    CliRun run = RunCli({"calibrate", "--list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");

    // The second --set-offset replaces the offset and keeps the earlier scale, and --list prints
    // one decimal place.
    run = RunCli({"calibrate", "--printer", "PDF", "--set-offset", "1.5,-0.8", "--set-scale", "100.4,99.8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"calibrate", "--printer", "PDF", "--set-offset", "-2,3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(RunCli({"calibrate", "--list"}).out, "PDF\toffset -2.0,3.0 mm, scale 100.4,99.8 %\n");

    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } refused[] = {
        {{"--printer", "PDF", "--set-offset", "abc"}, 2, "not 'abc'"},
        {{"--printer", "PDF", "--set-offset", "1,2,3"}, 2, "not '1,2,3'"},
        {{"--printer", "PDF", "--set-offset", "50.1,0"}, 2, "-50.0 to 50.0"},
        {{"--printer", "PDF", "--set-scale", "89,100"}, 2, "90.0 to 110.0"},
        {{"--printer", "PDF", "--set-scale", ""}, 2, "--set-scale"},
        {{"--pdf", "x.pdf", "--set-offset", "1,1"}, 2, "--printer NAME"},
        {{"--set-offset", "1,1"}, 2, "--printer NAME"},
        {{"--printer", "PDF", "--set-offset", "1,1", "--offset", "1,1"}, 2, "no --pdf, --offset or --scale"},
        {{"--list", "--printer", "PDF"}, 2, "--list takes no other option"},
        {{"--printer", "no-such-queue", "--set-offset", "1,1"}, 1, "there is no printer no-such-queue"},
        {{}, 2, "calibrate needs"},
        {{"--offset", "1,1"}, 2, "need --pdf or --printer"},
        {{"--pdf", "x.pdf", "--scale", "abc"}, 2, "--scale: "},
    };
    // Usage errors must exit with 2 and an unknown printer with 1, and stderr must contain the
    // listed text.
    for (const auto& c : refused) {
        run = RunCli(QStringList{"calibrate"} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // Nothing of the above reached the settings, nor wrote a page.
    EXPECT_EQ(CalibrationStore().For(QStringLiteral("PDF")), (PrinterCalibration{-20, 30, 1004, 998}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("x.pdf")));

    // Back to the defaults: the printer is no longer listed.
    run = RunCli({"calibrate", "--printer", "PDF", "--set-offset", "0,0", "--set-scale", "100,100"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(RunCli({"calibrate", "--list"}).out, "");
}

TEST_F(CalibrateCommand, ThePageShowsTheCorrectionItWasPrintedWith)
{
    const QString plainPdf = home_.file(QStringLiteral("plain.pdf"));
    const QString correctedPdf = home_.file(QStringLiteral("corrected.pdf"));
    ASSERT_EQ(RunCli({"calibrate", "--pdf", plainPdf}).exitCode, 0);
    CliRun run = RunCli({"calibrate", "--pdf", correctedPdf, "--offset", "1.5,-0.8", "--scale", "100.4,99.8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PdfPageCount(correctedPdf), 1);
    EXPECT_TRUE(PdfPageText(correctedPdf, 1).contains(QStringLiteral("100.4%")));
    // The percentages enter the check as fractions: 100.4 % is 1.004 and 99.8 % is 0.998.
    ExpectCrossesMoved(Rasterise(plainPdf, home_.path()), Rasterise(correctedPdf, home_.path()), 1.5, -0.8, 1.004,
                       0.998);
}

// A calibration stored for PDF must move the sheet's PDF. Passing --offset 0,0 --scale 100,100
// overrides it and must give the plain bytes, creation date aside. The stored 30,20 in tenths
// means 3 mm right and 2 mm down, about 35.4 and 23.6 pixels.
TEST_F(CalibrateCommand, AStoredCalibrationReachesEveryPdfAndTheDefaultsChangeNoByte)
{
    const QStringList sheet = {"sheet", "--serial", "1", "--count", "8", "--home", home_.path(), "--pdf"};
    const QString plain = home_.file(QStringLiteral("plain.pdf"));
    ASSERT_EQ(RunCli(sheet + QStringList{plain}).exitCode, 0);

    ASSERT_TRUE(CalibrationStore().Store(QStringLiteral("PDF"), {30, 20, 1000, 1000}));
    const QString stored = home_.file(QStringLiteral("stored.pdf"));
    const QString overridden = home_.file(QStringLiteral("overridden.pdf"));
    ASSERT_EQ(RunCli(sheet + QStringList{stored}).exitCode, 0);
    ASSERT_EQ(RunCli(sheet + QStringList{overridden, "--offset", "0,0", "--scale", "100,100"}).exitCode, 0);

    EXPECT_EQ(PdfBytes(overridden), PdfBytes(plain));
    EXPECT_NE(PdfBytes(stored), PdfBytes(plain));
    // The labels moved with the page: the sheet's ink 3 mm further right, 2 mm lower.
    auto inkCorner = [this](const QString& pdf) { return InkBounds(Rasterise(pdf, home_.path())).topLeft(); };
    const QPoint before = inkCorner(plain), after = inkCorner(stored);
    EXPECT_NEAR(after.x() - before.x(), 3.0 * kPixelsPerMm, 1.0);
    EXPECT_NEAR(after.y() - before.y(), 2.0 * kPixelsPerMm, 1.0);
}

// The calibration stored for a queue reaches the job that CUPS prints.
TEST_F(CalibrateCommand, AQueuesStoredCalibrationReachesItsJobs)
{
    // Without a private print server the test is skipped rather than failed.
    PrivateCups cups;
    QString why;
    if (!cups.Start(why))
        GTEST_SKIP() << why.toStdString();
    // Runs the program as a child process with the print server's environment plus this test's
    // XDG_CONFIG_HOME. The child therefore reads and writes the same stored calibration that
    // CalibrationStore checks here.
    auto calibrate = [&](const QStringList& arguments) {
        QProcess vennory;
        QProcessEnvironment environment = cups.Environment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
        vennory.setProcessEnvironment(environment);
        vennory.start(QStringLiteral(VENNORY_EXECUTABLE), QStringList{"calibrate"} + arguments);
        // Allows the child up to two minutes.
        EXPECT_TRUE(vennory.waitForFinished(120000));
        EXPECT_EQ(vennory.exitCode(), 0) << vennory.readAllStandardError().toStdString();
    };
    // Copies the queue's output to a named PDF and removes the output, so the next job is not
    // mistaken for this one.
    auto printed = [&](const QString& name) {
        EXPECT_TRUE(cups.WaitForOutput()) << "nothing came out of the queue";
        const QString pdf = home_.file(name);
        EXPECT_TRUE(QFile::copy(cups.OutputFile(), pdf));
        QFile::remove(cups.OutputFile());
        return Rasterise(pdf, home_.path());
    };
    calibrate({"--printer", "pdfq", "--wait"});
    const QImage plain = printed(QStringLiteral("plain.pdf"));
    calibrate({"--printer", "pdfq", "--set-offset", "-1.2,2.5", "--set-scale", "99.5,100.3"});
    // -1.2,2.5 mm and 99.5,100.3 % must be kept as -12,25 and 995,1003 in tenths.
    EXPECT_EQ(CalibrationStore().For(QStringLiteral("pdfq")), (PrinterCalibration{-12, 25, 995, 1003}));
    calibrate({"--printer", "pdfq", "--wait"});
    ExpectCrossesMoved(plain, printed(QStringLiteral("corrected.pdf")), -1.2, 2.5, 0.995, 1.003);
}

} // namespace
