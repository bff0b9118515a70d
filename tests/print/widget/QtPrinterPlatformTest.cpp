/*
 * Checks how QtPrinterPlatform builds the printer device for a calibration page. PdfFile makes a
 * device that writes a PDF file, and NamedQueue makes one for a CUPS queue. Each takes paper size
 * and orientation from the CurrentPrinter only in the cases the tests describe. The helpers unwrap
 * a device into its QPrinter so the page layout, output file and copy count can be read. The queue
 * test runs against a private CUPS server, reached through CUPS_SERVER, and is skipped when that
 * server cannot start.
 */
#include "print/widget/QtPrinterPlatform.h"
#include "print/CurrentPrinter.h"
#include "print/qt/QtPrinterDevice.h"
#include "settings/CalibrationStore.h"

#include "PrivateCups.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

// Reaches the QPrinter inside a device by casting it to QtPrinterDevice; the cast result is only
// checked with a non-fatal expectation.
const QPrinter& Printer(const std::shared_ptr<PrinterDevice>& device)
{
    const auto* qt = dynamic_cast<const QtPrinterDevice*>(device.get());
    EXPECT_NE(qt, nullptr);
    return qt->Printer();
}

// Wraps a configured QPrinter as the current printer and sets its copy count, so a test can show
// that NamedQueue does not carry copies over (3 here becomes 1).
CurrentPrinter Current(std::unique_ptr<QPrinter> printer, int copies = 1)
{
    printer->setCopyCount(copies);
    return {std::make_shared<QtPrinterDevice>(std::move(printer)), true};
}

// A calibration page goes on the paper the operator prints on: the current printer's when
// it writes PDF files too, else A4 upright.
TEST(QtPrinterPlatform, APdfFileTakesThePaperOfTheCurrentPdfPrinter)
{
    QtPrinterPlatform platform(nullptr);
    // A default-constructed CurrentPrinter gives the fallback paper, A4 portrait, and the
    // calibration name of the PDF printer.
    const std::shared_ptr<PrinterDevice> plain = platform.PdfFile("/tmp/a.pdf", CurrentPrinter{});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->CalibrationName(), CalibrationStore::PdfPrinterName());
    EXPECT_EQ(Printer(plain).outputFileName(), "/tmp/a.pdf");
    EXPECT_EQ(Printer(plain).pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(Printer(plain).pageLayout().orientation(), QPageLayout::Portrait);

    const CurrentPrinter a5 = Current(
        PdfFilePrinter("/tmp/sheet.pdf", QPageSize(QPageSize::A5), QPageLayout::Landscape));
    const std::shared_ptr<PrinterDevice> onA5 = platform.PdfFile("/tmp/b.pdf", a5);
    // The file name comes from the argument; a5's own /tmp/sheet.pdf must not leak into the new
    // device.
    EXPECT_EQ(Printer(onA5).outputFileName(), "/tmp/b.pdf") << "never the current printer's file";
    EXPECT_EQ(Printer(onA5).pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(Printer(onA5).pageLayout().orientation(), QPageLayout::Landscape);
}

// On a real queue: listed by name, its own default paper unless it is the current printer,
// then the current paper but one copy.
TEST(QtPrinterPlatform, AQueueTakesTheCurrentPaperOnlyWhenItIsTheCurrentPrinter)
{
    PrivateCups cups;
    QString why;
    if (!cups.Start(why))
        GTEST_SKIP() << why.toStdString();
    // libcups and QPrinterInfo read CUPS_SERVER; cupsSetServer(nullptr) makes libcups drop its
    // cached server and read the environment again.
    qputenv("CUPS_SERVER", cups.Socket().toUtf8());
    cupsSetServer(nullptr);
    // The destructor undoes both changes on every way out, including an ASSERT that returns early,
    // so later tests reach the system's server again.
    struct Restore {
        ~Restore()
        {
            qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        }
    } restore;
    ASSERT_TRUE(cups.AddQueue("second", why)) << why.toStdString();

    QtPrinterPlatform platform(nullptr);
    EXPECT_TRUE(platform.QueueNames().contains("pdfq"));
    EXPECT_TRUE(platform.QueueNames().contains("second"));
    // An unknown queue name gives a null device rather than a fallback.
    EXPECT_EQ(platform.NamedQueue("no-such-queue", CurrentPrinter{}), nullptr);

    const QPageSize queueDefault = QPrinterInfo::printerInfo("pdfq").defaultPageSize();
    ASSERT_TRUE(queueDefault.isValid());
    const std::shared_ptr<PrinterDevice> plain = platform.NamedQueue("pdfq", CurrentPrinter{});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->CalibrationName(), "pdfq");
    EXPECT_TRUE(Printer(plain).pageLayout().pageSize().isEquivalentTo(queueDefault));

    // Picks a paper that differs from the queue's default (A5 when the default is A6, else A6), so
    // a match proves the paper came from the current printer.
    const QPageSize other(queueDefault.id() == QPageSize::A6 ? QPageSize::A5 : QPageSize::A6);
    const CurrentPrinter current = Current(QueuePrinter("pdfq", other, QPageLayout::Landscape), 3);
    const std::shared_ptr<PrinterDevice> chosen = platform.NamedQueue("pdfq", current);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Printer(chosen).pageLayout().pageSize().id(), other.id());
    EXPECT_EQ(Printer(chosen).pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(Printer(chosen).copyCount(), 1);

    // current names pdfq, so for the queue second its landscape and non-default paper must both be
    // ignored.
    const std::shared_ptr<PrinterDevice> second = platform.NamedQueue("second", current);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(
        Printer(second).pageLayout().pageSize().isEquivalentTo(QPrinterInfo::printerInfo("second").defaultPageSize()))
        << "another queue keeps its own paper";
    EXPECT_EQ(Printer(second).pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
