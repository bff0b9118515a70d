#include "print/StockPreview.h"
#include "print/StockPrintJob.h"
#include "print/qt/QtPrinterDevice.h"
#include "print/widget/PreviewDlg.h"
#include "print/widget/PreviewParentDlg.h"
#include "settings/StockChoice.h"
#include "stock/LabelStock.h"
#include "stock/StockLibrary.h"

#include "CommandFixture.h"
#include "PrintedPdf.h"
#include "StockFixture.h"
#include "TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

// 打印 and 预览 when the settings chose label stock: the labels of the last label run, each on
// its die-cut place, through the same print job as `vennory sheet --stock`.

namespace {

QString Serial(int k) { return QString::number(1001 + k); }

// A printer on paper of the given millimetres at dpi, printable to the edge.
DeviceCaps Paper(double widthMm, double heightMm, int dpi)
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = dpi;
    caps.physicalWidth = caps.horzRes = int(std::lround(widthMm * dpi / 25.4));
    caps.physicalHeight = caps.vertRes = int(std::lround(heightMm * dpi / 25.4));
    return caps;
}

class StockPrintCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        library = StockLibrary::Read(DefaultStockFolders());
        EnableAllButtons();
    }

    // The window's two buttons: serial rows from 1001, then the label run.
    void RunLabels(int count)
    {
        SerialRunInputs inputs;
        inputs.serial = GbkText("1001");
        inputs.rowCount = QStringToGbk(QString::number(count));
        inputs.copies = GbkText("1");
        BatchFeedback feedback;
        ASSERT_TRUE(session.GenerateSerialRows(inputs, feedback).ran);
        ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("3"), feedback));
    }

    void Choose(const QString& product, int start = 1, bool outlines = false)
    {
        ASSERT_TRUE(StockChoiceStore().Store(StockChoice{product, start, outlines}));
    }

    const StockProduct& Product(const char* name) const { return *library.Find(QString::fromLatin1(name)); }

    // Runs `step` on the preview once its modal loop turns; closes any other modal window
    // (a preview where none should open) so that a fault cannot hang the test.
    void OnPreview(std::function<void(CPreviewParentDlg&)> step)
    {
        QTimer::singleShot(0, [step] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* preview = qobject_cast<CPreviewParentDlg*>(modal);
            if (!preview) {
                ADD_FAILURE() << "预览 opened no preview";
                if (modal)
                    modal->close();
                return;
            }
            step(*preview);
            preview->close();
        });
    }

    // The preview's view as it is on screen.
    static QImage Shot(CPreviewParentDlg& preview)
    {
        CPreviewDlg& view = *preview.View();
        QImage shot(view.ClientRect().size(), QImage::Format_RGB32);
        QPainter painter(&shot);
        view.PaintClient(painter, shot.size());
        return shot;
    }

    FixtureStockEnvironment stockFolders;
    StockLibrary library;
};

int CountPixels(const QImage& image, QColor color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Every label of the run on its place from the start position, in run order, on as many pages
// as sheets (or labels, one a page); nothing but the labels on a page, the outlines only with
// 边框. The data table edited after the run changes nothing: the run's texts are printed.
TEST_F(StockPrintCommandTest, PrintsTheRunsLabelsOnTheirPlaces)
{
    struct Case {
        const char* name;
        const char* product; // null: one label a page
        int start;
        bool outlines;
        DeviceCaps paper;
        int pages;
    };
    const Case cases[] = {
        {"A4 sheet of 21 from position 5", "Avery L7160", 5, false, A4At300Dpi(), 2},
        {"the same with outlines", "Avery L7160", 5, true, A4At300Dpi(), 2},
        {"two grids on one sheet", "Herma TWO", 3, false, A4At300Dpi(), 4},
        {"one label a page", nullptr, 1, false, Paper(57, 32, 203), 30},
    };
    RunLabels(30);
    SetCellValue(data(), 1, 1, CellValueKind::Text, CellValue(GbkText("EDITED")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.product ? QString::fromLatin1(c.product) : StockChoice::OnePerPage(), c.start, c.outlines);
        auto printer = std::make_shared<FakePrinter>(c.paper);
        printers.dialogAnswers.push_back({true, printer});
        prompts.messages.clear();
        Click(kToolbarPrint);

        EXPECT_TRUE(prompts.messages.empty());
        ASSERT_EQ(printer->delivered.size(), 1u);
        const auto& pages = printer->delivered[0].pages;
        ASSERT_EQ(int(pages.size()), c.pages);
        const int perSheet = c.product ? LabelsPerSheet(Product(c.product)) : 1;
        // A page's symbols may come before its captions: each is counted in run order alone.
        int symbol = 0;
        int label = 0;
        for (int page = 0; page < c.pages; ++page) {
            int outlineParts = 0;
            for (const RecordedOp& op : pages[size_t(page)]) {
                // An outline is straight edges and, at round corners, short lines.
                if (op.kind == RecordedOp::Kind::Fill || op.kind == RecordedOp::Kind::Line) {
                    ++outlineParts;
                } else if (op.kind == RecordedOp::Kind::Fills) {
                    const int position = c.start - 1 + symbol++;
                    ASSERT_EQ(position / perSheet, page);
                    const GRect place = c.product ? PaperMmToDevice(
                                            c.paper, *LabelPlace(Product(c.product), position % perSheet))
                                                  : GRect{0, 0, c.paper.physicalWidth, c.paper.physicalHeight};
                    GRect bars = op.rects.front();
                    for (const GRect& r : op.rects)
                        bars = {std::min(bars.left, r.left), std::min(bars.top, r.top), std::max(bars.right, r.right),
                                std::max(bars.bottom, r.bottom)};
                    const double dotsPerMm = c.paper.logPixelsX / 25.4;
                    EXPECT_NEAR((bars.left + bars.right) / 2.0, (place.left + place.right) / 2.0, 0.2 * dotsPerMm);
                    EXPECT_GE(bars.left, place.left);
                    EXPECT_LE(bars.right, place.right);
                } else {
                    ASSERT_EQ(op.kind, RecordedOp::Kind::Text) << "only labels on the page";
                    EXPECT_EQ(op.text, Serial(label)) << "label " << label;
                    ++label;
                }
            }
            EXPECT_EQ(outlineParts > 0, c.outlines) << "page " << page;
        }
        EXPECT_EQ(symbol, 30);
        EXPECT_EQ(label, 30);
    }
}

// To a PDF with the printer's calibration: every label of the first sheet sits on its die-cut
// place moved by the calibration and scans as its serial; the places before the start stay
// blank, no outline on them.
TEST_F(StockPrintCommandTest, PrintsOntoAPdfWithTheCalibration)
{
    TempHome scratch;
    const QString pdf = scratch.file(QStringLiteral("stock.pdf"));
    auto printer = std::make_shared<QtPrinterDevice>(
        PdfFilePrinter(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait));
    PrinterCalibration calibration;
    calibration.offsetX = 15;
    calibration.offsetY = -8;
    printer->SetCalibration(calibration);
    printers.dialogAnswers.push_back({true, printer});
    RunLabels(20);
    Choose(QStringLiteral("Avery L7160"), 5);
    Click(kToolbarPrint);
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    ASSERT_EQ(PdfPageCount(pdf), 2);
    const QImage page = RasteriseGrayPage(pdf, 1, scratch.path());
    ASSERT_FALSE(page.isNull());
    const StockProduct& product = Product("Avery L7160");
    std::vector<QImage> places;
    for (int position = 0; position < LabelsPerSheet(product); ++position) {
        SCOPED_TRACE(position);
        const QRectF placeMm = LabelPlace(product, position)->translated(1.5, -0.8);
        const QRect place = PlacePixels(placeMm);
        const QRectF bars = BarsIn(page, place);
        if (position < 4) {
            int marked = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    marked += qGray(page.pixel(x, y)) < 250;
            EXPECT_EQ(marked, 0);
            continue;
        }
        ASSERT_FALSE(bars.isNull());
        const QPointF centreMm = bars.center() / kStockPixelsPerMm;
        EXPECT_NEAR(centreMm.x(), placeMm.center().x(), 0.2);
        EXPECT_NEAR(centreMm.y(), placeMm.center().y(), 0.2);
        places.push_back(PlacePicture(page, place));
    }
    const QStringList scanned = ScanPictures(places, scratch.path());
    for (int k = 0; k < int(places.size()); ++k)
        EXPECT_EQ(scanned.value(k), Serial(k)) << "position " << k + 4;
}

// The preview shows the sheets the print makes: their count, paging as for the table, the
// die-cut outlines in light grey although 边框 is off, and no 页边距 (the table's margins do not
// move labels on stock). Its 打印 prints onto the stock.
TEST_F(StockPrintCommandTest, PreviewShowsTheSheetsWithGreyOutlines)
{
    RunLabels(30);
    Choose(QStringLiteral("Avery L7160"), 5);
    currentPrinter.printer = std::make_shared<FakePrinter>(A4At300Dpi());
    auto printer = std::make_shared<FakePrinter>(A4At300Dpi());
    printers.dialogAnswers.push_back({true, printer});
    bool shown = false;
    OnPreview([&](CPreviewParentDlg& preview) {
        shown = true;
        EXPECT_EQ(preview.PageLabel()->text(), QStringLiteral("1 / 2"));
        EXPECT_FALSE(preview.Button(CPreviewParentDlg::Margins)->isVisible());
        EXPECT_FALSE(preview.Button(CPreviewParentDlg::Previous)->isEnabled());
        const QImage first = Shot(preview);
        EXPECT_GT(CountPixels(first, kPreviewOutlineColor), 100);
        preview.Button(CPreviewParentDlg::Next)->click();
        EXPECT_EQ(preview.PageLabel()->text(), QStringLiteral("2 / 2"));
        EXPECT_FALSE(preview.Button(CPreviewParentDlg::Next)->isEnabled());
        EXPECT_NE(Shot(preview), first);
        preview.Button(CPreviewParentDlg::Print)->click();
    });
    Click(kToolbarPreview);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(printer->delivered.size(), 1u);
    EXPECT_EQ(printer->delivered[0].pages.size(), 2u);
}

// The calibration moves the preview's labels as it moves the printed ones: what is dark only
// without an offset lies left of what is dark only with 3 mm to the right.
TEST_F(StockPrintCommandTest, PreviewPagesFollowTheCalibration)
{
    RunLabels(1);
    Choose(QStringLiteral("Avery L7160"));
    auto printer = std::make_shared<FakePrinter>(A4At300Dpi());
    currentPrinter.printer = printer;
    std::vector<QImage> shots;
    for (int offset : {0, 30}) {
        PrinterCalibration calibration;
        calibration.offsetX = offset;
        printer->SetCalibration(calibration);
        OnPreview([&](CPreviewParentDlg& preview) {
            preview.View()->ZoomStep(+3000);
            preview.View()->ScrollVertical(ScrollRequest::ToStart);
            preview.View()->ScrollHorizontal(ScrollRequest::ToStart);
            shots.push_back(Shot(preview));
        });
        Click(kToolbarPreview);
    }
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_EQ(shots[0].size(), shots[1].size());
    // Mean column of the pixels dark in one shot only: the frame and the desk cancel out.
    auto meanDarkOnly = [](const QImage& in, const QImage& notIn) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < in.height(); ++y)
            for (int x = 0; x < in.width(); ++x)
                if (qGray(in.pixel(x, y)) < 60 && qGray(notIn.pixel(x, y)) >= 60) {
                    sum += x;
                    ++count;
                }
        return count ? sum / count : -1.0;
    };
    const double before = meanDarkOnly(shots[0], shots[1]);
    const double after = meanDarkOnly(shots[1], shots[0]);
    ASSERT_GE(before, 0) << "no label in the preview";
    EXPECT_GT(after, before);
}

// What cannot be printed is one message, and nothing is sent: no product of that name, a start
// beyond the sheet, paper the labels do not fit, and no label run yet.
TEST_F(StockPrintCommandTest, ProblemsAreOneMessageAndNothingIsSent)
{
    struct Case {
        const char* name;
        const char* product;
        int start;
        DeviceCaps paper;
        bool run;
        const char* says;
    };
    const Case cases[] = {
        // First: a run's texts stay until the next run, as its pictures do.
        {"no label run yet", "Avery L7160", 1, A4At300Dpi(), false, "还未生成条码"},
        {"a product no longer in the library", "Avery NOPE", 1, A4At300Dpi(), true, "不在标签模板库中"},
        {"start beyond the sheet", "Avery L7160", 22, A4At300Dpi(), true, "起始位置 22 超出了"},
        {"paper too small", "Avery L7160", 1, Paper(148, 210, 300), true, "放不下"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.InitDataTable();
        if (c.run)
            RunLabels(3);
        Choose(QString::fromLatin1(c.product), c.start);
        auto printer = std::make_shared<FakePrinter>(c.paper);
        printers.dialogAnswers.clear();
        printers.dialogAnswers.push_back({true, printer});
        prompts.messages.clear();
        Click(kToolbarPrint);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromUtf8(c.says)))
            << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(printer->opened.empty());
    }
}

// The library is kept between clicks only while its files stay as they were: a product the
// operator adds to their own folder is found at the next click.
TEST_F(StockPrintCommandTest, AProductAddedToTheOwnFolderIsFoundAtTheNextClick)
{
    RunLabels(3);
    Choose(QStringLiteral("Workshop NEW-6"));
    Click(kToolbarPrint);
    ASSERT_EQ(prompts.messages.size(), 1u);

    QFile file(QDir(stockFolders.ownFolder()).filePath(QStringLiteral("new.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Workshop" part="NEW-6" size="A4" _description="Shelf labels">
    <Label-rectangle id="0" width="90mm" height="40mm">
      <Layout nx="2" ny="3" x0="10mm" y0="10mm" dx="100mm" dy="50mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    file.close();
    auto printer = std::make_shared<FakePrinter>(A4At300Dpi());
    printers.dialogAnswers.push_back({true, printer});
    prompts.messages.clear();
    Click(kToolbarPrint);
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(printer->delivered.size(), 1u);
    EXPECT_EQ(printer->delivered[0].pages.size(), 1u);
}

// A choice that cannot be printed opens no preview either; paper that cannot hold the labels
// is said as the preview opens, which still shows the sheets so that 打印设置 can change it.
TEST_F(StockPrintCommandTest, PreviewRefusesWhatCannotBePrinted)
{
    RunLabels(3);
    Choose(QStringLiteral("Avery NOPE"));
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a preview opened";
            modal->close();
        }
    });
    Click(kToolbarPreview);
    QApplication::processEvents();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("不在标签模板库中")));

    prompts.messages.clear();
    Choose(QStringLiteral("Avery L7160"));
    currentPrinter.printer = std::make_shared<FakePrinter>(Paper(148, 210, 300));
    bool shown = false;
    OnPreview([&](CPreviewParentDlg& preview) {
        shown = true;
        EXPECT_EQ(preview.PageLabel()->text(), QStringLiteral("1 / 1"));
    });
    Click(kToolbarPreview);
    EXPECT_TRUE(shown);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("放不下")));
}

} // namespace
