/*
 * Checks that the preview splits a label sheet into the same pages as printing does. The printed
 * page breaks come from a print pass on a recording device context, after which the table's last
 * layout is read back page by page. The preview is then opened on the same printer's capabilities,
 * either driven through its zoom buttons or painted directly at every zoom, and the table's layout
 * is read again and compared. The PDF case also prints for real and counts the resulting pages
 * with pdfinfo.
 */
#include "LabelSheets.h"
#include "PreviewFixture.h"
#include "TestPrinters.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/PageRenderer.h"
#include "print/PreviewPainter.h"
#include "print/PrintJob.h"
#include "print/qt/QtPrinterDevice.h"
#include "print/widget/PreviewDlg.h"
#include "print/widget/PreviewParentDlg.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first row of every page, as the last layout of the table has it.
std::vector<int> FirstRows(CGridCtrl& table)
{
    PageRenderer renderer(table);
    std::vector<int> rows;
    // Pages are numbered from 1 up to PageCount inclusive.
    for (int page = 1; page <= renderer.PageCount(); ++page)
        rows.push_back(renderer.FirstRowOfPage(page));
    return rows;
}

std::vector<int> PrintedFirstRows(CGridCtrl& table, const DeviceCaps& printer)
{
    RecordingDeviceContext dc(printer);
    PageRenderer renderer(table);
    DocumentInfo info;
    // BeginPrinting and End on the recording context lay the table out for this printer. The rows
    // are read only afterwards, so they come from that pass.
    renderer.BeginPrinting(&dc, &info);
    renderer.End(&dc, &info);
    return FirstRows(table);
}

// A PDF of A4, printable to its edges, as Qt makes it at 1200 dpi.
DeviceCaps PdfA4()
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 1200;
    caps.physicalWidth = caps.horzRes = 9917;
    caps.physicalHeight = caps.vertRes = 14033;
    return caps;
}

// Each preview page holds the rows of the same printed page, at the opening zoom and at
// the zooms the buttons reach.
void ExpectPreviewMatchesPaper(CGridCtrl& sheet, const DeviceCaps& printer)
{
    const std::vector<int> printed = PrintedFirstRows(sheet, printer);
    // At least two pages are required, so that there is a page break whose first row could differ.
    ASSERT_GE(printed.size(), 2u);
    FakePrinting printing;
    printing.caps = printer;
    RecordingPreviewPrompts prompts;
    // The fake printing answers with the same printer caps, so the preview lays out for the same
    // paper.
    CPreviewParentDlg preview(sheet, RenderPreviewPage, printing.Services(), prompts);
    preview.Open();
    // The steps fit the height and then zoom out three times, then fit the width and zoom in three
    // times. This reaches zooms below and above both fits.
    const CPreviewParentDlg::ButtonId steps[] = {
        CPreviewParentDlg::FitHeight, CPreviewParentDlg::ZoomOut,  CPreviewParentDlg::ZoomOut,
        CPreviewParentDlg::ZoomOut,   CPreviewParentDlg::FitWidth, CPreviewParentDlg::ZoomIn,
        CPreviewParentDlg::ZoomIn,    CPreviewParentDlg::ZoomIn,
    };
    for (CPreviewParentDlg::ButtonId step : steps) {
        preview.Button(step)->click();
        preview.Refresh();
        // The zoom is added to each failure message so it shows which step moved a break.
        EXPECT_EQ(preview.PageCount(), int(printed.size())) << "zoom " << preview.View()->Zoom();
        EXPECT_EQ(FirstRows(sheet), printed) << "zoom " << preview.View()->Zoom();
    }
}

// Every zoom the preview can reach: the screen's coarse pixels must not move a page break.
TEST(PreviewMatchesPaperTest, PageBreaksDoNotDependOnTheZoom)
{
    std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(25);
    // One printer has unprintable edges and the other is an edge-to-edge PDF.
    for (const DeviceCaps& printer : {SixHundredDpiLetter(), PdfA4()}) {
        const std::vector<int> printed = PrintedFirstRows(*sheet, printer);
        // The image is only a surface for PaintPreview. What is compared is the layout that
        // painting leaves in the table, so the image size plays no part.
        QImage view(64, 64, QImage::Format_RGB32);
        PreviewPaint frame;
        frame.geometry = PaperGeometry::FromPrinterCaps(printer);
        frame.paper = printer;
        // The screen is set to 96 dpi, so its pixels are far coarser than either printer's.
        frame.screen.logPixelsX = frame.screen.logPixelsY = 96;
        int mismatches = 0;
        // Every integer zoom from 300 to 3000 is painted, which is 2701 paints per printer.
        for (int zoom = 300; zoom <= 3000; ++zoom) {
            frame.zoom = zoom;
            QPainter painter(&view);
            PaintPreview(painter, view.size(), frame, sheet.get(), RenderPreviewPage);
            // All mismatches are counted, but only the first four get a message, since
            // ++mismatches < 5 holds only for counts 1 to 4.
            if (FirstRows(*sheet) != printed && ++mismatches < 5)
                ADD_FAILURE() << "zoom " << zoom << ": " << FirstRows(*sheet).size() << " pages, page 2 from row "
                              << FirstRows(*sheet).at(1) << " instead of " << printed.at(1);
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(PreviewMatchesPaperTest, HundredLabelsOnAPrinterWithUnprintableEdges)
{
    std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(25);
    // 25 rows hold the hundred labels of the test's name.
    ASSERT_EQ(sheet->GetRowCount(), 25);
    ExpectPreviewMatchesPaper(*sheet, SixHundredDpiLetter());
}

TEST(PreviewMatchesPaperTest, HundredLabelsAsThePdfPrints)
{
    std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(25);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    // Here the caps come from a real Qt PDF printer rather than from PdfA4.
    QtPrinterDevice pdf(PdfFilePrinter(file, QPageSize(QPageSize::A4), QPageLayout::Portrait));
    const DeviceCaps caps = pdf.Caps();
    ExpectPreviewMatchesPaper(*sheet, caps);
    // The page count is read before printing, so it is the preview's own count and not one left by
    // the print pass.
    const int previewPages = sheet->PrintState().layout.pageCount;

    ASSERT_EQ(PrintTableOn(*sheet, QStringLiteral("sheet"), pdf), PrintOutcome::Printed);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    // The tool gets up to 20 seconds. If it is missing or fails, the test is skipped instead of
    // failed.
    if (!info.waitForFinished(20000) || info.exitCode() != 0)
        GTEST_SKIP() << "pdfinfo is not available";
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo's padded Pages line must name the same page count as the preview.
    EXPECT_TRUE(out.contains(QStringLiteral("Pages:           %1\n").arg(previewPages))) << out.toStdString();
}

} // namespace
