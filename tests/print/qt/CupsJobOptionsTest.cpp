/*
 * Checks how print choices turn into CUPS job options, first from plain choice values and then
 * read back from a QPrinter on a private CUPS queue. In the second test the options and a one-page
 * PDF go to SubmitPdfJob, FollowJob waits for the job to finish, and pdftoppm renders what the
 * queue produced. InkBounds then finds the drawn mark so its corner shows how often the page was
 * turned. That test needs the private server to start and skips when it cannot.
 */
#include "print/qt/CupsJobOptions.h"
#include "print/cups/CupsJob.h"

#include "PrivateCups.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Lets gtest show each option as name=value when two CupsJobOptions lists differ.
inline void PrintTo(const CupsJobOption& option, std::ostream* os)
{
    *os << option.name.toStdString() << '=' << option.value.toStdString();
}

namespace {

TEST(CupsJobOptions, TheDialogsChoicesBecomeJobOptions)
{
    // A paper size with no standard name; the expected media for it is "Custom.100x150mm".
    const QPageSize label(QSizeF(100, 150), QPageSize::Millimeter);
    const struct {
        const char* label;
        QPageSize paper;
        QPageLayout::Orientation orientation;
        int copies;
        bool collate;
        QPrinter::DuplexMode duplex;
        QPrinter::ColorMode color;
        QStringList propertiesPage;
        // The expected list is compared in order, so its order is part of what each case checks.
        CupsJobOptions expected;
    } cases[] = {
        {"defaults",
         QPageSize(QPageSize::A4),
         QPageLayout::Portrait,
         1,
         true,
         QPrinter::DuplexNone,
         QPrinter::Color,
         {},
         {{"copies", "1"}, {"media", "A4"}, {"sides", "one-sided"}, {"print-color-mode", "color"}}},
        // Landscape is in the PDF's pages, never asked of CUPS as well.
        {"collated copies, landscape, duplex by the page",
         QPageSize(QPageSize::Letter),
         QPageLayout::Landscape,
         3,
         true,
         QPrinter::DuplexAuto,
         QPrinter::GrayScale,
         {},
         {{"copies", "3"},
          {"collate", "true"},
          {"media", "Letter"},
          {"sides", "two-sided-short-edge"},
          {"print-color-mode", "monochrome"}}},
        {"uncollated, a label's own size",
         label,
         QPageLayout::Portrait,
         2,
         false,
         QPrinter::DuplexLongSide,
         QPrinter::Color,
         {},
         {{"copies", "2"},
          {"collate", "false"},
          {"media", "Custom.100x150mm"},
          {"sides", "two-sided-long-edge"},
          {"print-color-mode", "color"}}},
        {"upright, duplex by the page",
         QPageSize(QPageSize::A5),
         QPageLayout::Portrait,
         1,
         true,
         QPrinter::DuplexAuto,
         QPrinter::Color,
         {},
         {{"copies", "1"}, {"media", "A5"}, {"sides", "two-sided-long-edge"}, {"print-color-mode", "color"}}},
        {"short edge",
         QPageSize(QPageSize::A5),
         QPageLayout::Portrait,
         1,
         true,
         QPrinter::DuplexShortSide,
         QPrinter::Color,
         {},
         {{"copies", "1"}, {"media", "A5"}, {"sides", "two-sided-short-edge"}, {"print-color-mode", "color"}}},
        // The properties page adds the printer's own options and has the last word on
        // the ones it shares; a name without a value is dropped.
        {"properties page",
         QPageSize(QPageSize::A4),
         QPageLayout::Portrait,
         1,
         true,
         QPrinter::DuplexNone,
         QPrinter::Color,
         {"Resolution", "300dpi", "MEDIA", "w288h432", "job-hold-until", "night", "orphan"},
         {{"copies", "1"},
          {"media", "w288h432"},
          {"sides", "one-sided"},
          {"print-color-mode", "color"},
          {"Resolution", "300dpi"},
          {"job-hold-until", "night"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Margins are zero because only the paper and orientation of the layout feed the options.
        const PrinterChoices choices{
            QPageLayout(c.paper, c.orientation, QMarginsF()), c.copies, c.collate, c.duplex, c.color, c.propertiesPage};
        EXPECT_EQ(CupsJobOptionsFor(choices), c.expected);
    }
}

// Returns the smallest rectangle holding every dark pixel, or nothing on a blank page.
std::optional<QRect> InkBounds(const QImage& page)
{
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    // A default QRect is null, so the first united pixel becomes the whole rectangle and an
    // inkless page stays empty.
    return ink.isEmpty() ? std::nullopt : std::optional<QRect>(ink);
}

// On a real queue: the choices are read back from Qt's CUPS engine, the properties page
// included, and a landscape page comes out of the queue turned once onto the sheet, not
// twice.
TEST(CupsJobOptions, ALandscapeJobOnARealQueueIsTurnedOnce)
{
    PrivateCups cups;
    QString why;
    if (!cups.Start(why))
        GTEST_SKIP() << why.toStdString();
    // Points the CUPS client at the private server's socket; cupsSetServer(nullptr) makes the
    // library read the server again from the environment.
    qputenv("CUPS_SERVER", cups.Socket().toUtf8());
    cupsSetServer(nullptr);
    // Its destructor runs on every way out of the test, including a failed ASSERT, so later tests
    // do not reach the private server.
    struct Restore {
        ~Restore()
        {
            qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        }
    } restore;
    const QPrinterInfo info = QPrinterInfo::printerInfo(QStringLiteral("pdfq"));
    ASSERT_FALSE(info.isNull()) << "Qt sees the private queue";

    QPrinter printer(info, QPrinter::HighResolution);
    // Native format means the options come back through Qt's CUPS print engine, not a PDF engine.
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setPageSize(QPageSize(QPageSize::A6));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(2);
    printer.setCollateCopies(false);
    printer.setDuplex(QPrinter::DuplexLongSide);
    // The property carries extra name and value pairs, which must reappear after the dialog's
    // options, as job-priority=60 does below.
    printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00), QStringList{"job-priority", "60"});
    const CupsJobOptions options = CupsJobOptionsFor(printer);
    EXPECT_EQ(options, (CupsJobOptions{{"copies", "2"},
                                       {"collate", "false"},
                                       {"media", "A6"},
                                       {"sides", "two-sided-long-edge"},
                                       {"print-color-mode", "color"},
                                       {"job-priority", "60"}}));

    // A mark in the page's top left corner, drawn as the print pipeline draws it.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in their own scope so the PDF is finished before the buffer
        // is closed and reopened for reading. At 72 dpi one unit is a point, so the mark is 120 by
        // 30 points, starting 10 points from the top left corner.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(printer.pageLayout());
        QPainter painter(&writer);
        painter.fillRect(QRectF(10, 10, 120, 30), Qt::black);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    const CupsJobResult submitted = SubmitPdfJob({QStringLiteral("pdfq"), QStringLiteral("landscape"), options},
                                                 buffer);
    ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
    // The job must be done and its output written before the output file is rendered.
    const CupsJobResult done = FollowJob(QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilDone, {},
                                         {50ms, 20s, true});
    ASSERT_TRUE(done.ok) << done.reason.toStdString();
    ASSERT_TRUE(cups.WaitForOutput());

    QTemporaryDir dir;
    QProcess render;
    // Renders at 36 dpi into dir/page.png; -singlefile drops the page number from the name.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), cups.OutputFile(), dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const std::optional<QRect> mark = InkBounds(page);
    ASSERT_TRUE(mark.has_value());
    // Either the lying page on a lying sheet with the mark upright in its top left, or
    // turned onto an upright sheet with the mark standing in its bottom left (the way
    // CUPS turns landscape pages). A second turn would put it on another corner.
    const bool uprightMark = mark->width() > mark->height();
    if (page.width() > page.height()) {
        EXPECT_TRUE(uprightMark);
        EXPECT_LT(mark->right(), page.width() / 2);
        EXPECT_LT(mark->bottom(), page.height() / 2);
    } else {
        EXPECT_FALSE(uprightMark);
        EXPECT_LT(mark->right(), page.width() / 2);
        EXPECT_GT(mark->top(), page.height() / 2);
    }
    // A6 is 105 mm on its short side, and 105 / 25.4 × 36 ≈ 148.8, which rounds to 149 pixels.
    EXPECT_EQ(qMin(page.width(), page.height()), 149) << "A6 at 36 dpi: " << page.width() << "x" << page.height();
}

} // namespace
