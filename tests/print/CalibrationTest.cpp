#include "FakePrinter.h"
#include "InkBounds.h"
#include "PrintFixture.h"
#include "gdi/PainterDeviceContext.h"
#include "print/CalibrationPage.h"
#include "print/PageCalibration.h"
#include "print/PreviewPageRender.h"
#include "print/PreviewPainter.h"
#include "table/model/TableOperations.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// A page of two by two black labels in a grid, with a caption in one cell, recorded as a
// print job records it.
std::vector<RecordedOp> RecordedLabelPage(const DeviceCaps& caps)
{
    auto table = PrintTable(2, 2, 57, 125);
    for (int column = 0; column < 2; ++column) {
        SetColumnKind(*table, column, 6);
        table->SetColumnPictureMode(column, PictureMode::TopLeft);
    }
    QImage label(120, 50, QImage::Format_RGB32);
    label.fill(Qt::black);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            table->SetCellPicture(row, column, label);
    return PrintPage(*table, caps, 1).ops;
}

// The recorded page replayed onto a white picture of the printable area, as a PDF page
// gets it: through the calibration's transform.
QImage Replay(const std::vector<RecordedOp>& ops, const DeviceCaps& caps, const PrinterCalibration& calibration)
{
    QImage page(caps.horzRes, caps.vertRes, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PainterDeviceContext dc(painter, caps);
    const CalibratedPainting calibrated(painter, CalibrationTransform(calibration, caps));
    RecordingDeviceContext::Replay(ops, dc);
    return page;
}

TEST(PrinterCalibrationTest, AnOffsetMovesEveryPixelOfAPageExactly)
{
    // 254 dpi: a pixel is a tenth of a millimetre, so the offset is whole pixels.
    const DeviceCaps caps = PrinterCaps(3300, 2000);
    const std::vector<RecordedOp> ops = RecordedLabelPage(caps);
    const QImage plain = Replay(ops, caps, {});
    const QImage moved = Replay(ops, caps, {15, -8, 1000, 1000});
    ASSERT_TRUE(InkBounds(plain, plain.rect()).isValid());
    int differences = 0;
    for (int y = 8; y < caps.vertRes; ++y)
        for (int x = 0; x + 15 < caps.horzRes; ++x)
            differences += plain.pixel(x, y) != moved.pixel(x + 15, y - 8);
    EXPECT_EQ(differences, 0);
}

TEST(PrinterCalibrationTest, ScalesStretchFromThePapersEdgeNotThePrintableCorner)
{
    DeviceCaps caps = PrinterCaps(3300, 2000);
    caps.physicalOffsetX = 50;
    caps.physicalOffsetY = 40;
    caps.physicalWidth = 3400;
    caps.physicalHeight = 2080;
    const std::vector<RecordedOp> ops = RecordedLabelPage(caps);
    const QRect plain = InkBounds(Replay(ops, caps, {}), QRect(0, 0, caps.horzRes, caps.vertRes));
    const QRect stretched = InkBounds(Replay(ops, caps, {20, 10, 1100, 900}), QRect(0, 0, caps.horzRes, caps.vertRes));
    // A point p of the printable area lies at p + 50 on the paper; it goes to 1.1 (p + 50)
    // + 20 there, which is 1.1 (p + 50) + 20 - 50 on the device.
    auto mapX = [](double x) { return 1.1 * (x + 50) + 20 - 50; };
    auto mapY = [](double y) { return 0.9 * (y + 40) + 10 - 40; };
    EXPECT_NEAR(stretched.left(), mapX(plain.left()), 1.0);
    EXPECT_NEAR(stretched.right() + 1, mapX(plain.right() + 1), 1.0);
    EXPECT_NEAR(stretched.top(), mapY(plain.top()), 1.0);
    EXPECT_NEAR(stretched.bottom() + 1, mapY(plain.bottom() + 1), 1.0);
}

TEST(PrinterCalibrationTest, TheDefaultsLeaveThePainterAlone)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(3, 4);
    const QTransform before = painter.transform();
    {
        const CalibratedPainting calibrated(painter, CalibrationTransform({}, PrinterCaps(10, 10)));
        EXPECT_EQ(painter.transform(), before);
    }
    {
        const CalibratedPainting calibrated(painter, CalibrationTransform({10, 0, 1000, 1000}, PrinterCaps(10, 10)));
        EXPECT_NE(painter.transform(), before);
    }
    EXPECT_EQ(painter.transform(), before);
}

// The centres of the calibration page's crosshairs, in millimetres from the paper's edge:
// each is two fills, kLine wide, crossing.
std::set<std::pair<double, double>> CrossCentres(const std::vector<RecordedOp>& ops, const DeviceCaps& caps)
{
    const double mmPerPixel = 25.4 / caps.logPixelsX;
    std::set<std::pair<double, double>> centres;
    for (const RecordedOp& op : OpsOfKind(ops, RecordedOp::Kind::Fill)) {
        // The horizontal arm: 16 mm long, 0.2 mm high.
        if (std::abs(op.device.Width() * mmPerPixel - 16.0) > 0.1 || op.device.Height() * mmPerPixel > 0.3)
            continue;
        const double x = ((op.device.left + op.device.right) / 2.0 + caps.physicalOffsetX) * mmPerPixel;
        const double y = ((op.device.top + op.device.bottom) / 2.0 + caps.physicalOffsetY) * mmPerPixel;
        centres.insert({std::round(x * 10) / 10, std::round(y * 10) / 10});
    }
    return centres;
}

TEST(CalibrationPageTest, CrosshairsLieTwentyMillimetresInFromEachCornerAndAtTheCentre)
{
    struct Paper {
        int dpi, width, height, offsetX, offsetY;
        double widthMm, heightMm;
    };
    // A4 as a PDF at 1200 dpi (Qt's 9917 pixels are 209.9 mm), and Letter on a 300-dpi
    // printer that cannot reach the outer 4.2 mm.
    const Paper papers[] = {{1200, 9917, 14033, 0, 0, 210, 297}, {300, 2550, 3300, 50, 50, 215.9, 279.4}};
    for (const Paper& paper : papers) {
        DeviceCaps caps;
        caps.logPixelsX = caps.logPixelsY = paper.dpi;
        caps.physicalWidth = paper.width;
        caps.physicalHeight = paper.height;
        caps.physicalOffsetX = paper.offsetX;
        caps.physicalOffsetY = paper.offsetY;
        caps.horzRes = paper.width - 2 * paper.offsetX;
        caps.vertRes = paper.height - 2 * paper.offsetY;
        RecordingDeviceContext dc(caps);
        DrawCalibrationPage(dc, QStringLiteral("office"), {});
        const double right = paper.widthMm - 20, bottom = paper.heightMm - 20;
        const std::set<std::pair<double, double>> expected = {
            {20, 20},
            {right, 20},
            {20, bottom},
            {right, bottom},
            {std::round(paper.widthMm / 2 * 10) / 10, std::round(paper.heightMm / 2 * 10) / 10}};
        std::set<std::pair<double, double>> found = CrossCentres(dc.Ops(), caps);
        // Within a device pixel of the intended place.
        ASSERT_EQ(found.size(), expected.size()) << paper.dpi;
        auto f = found.begin();
        for (auto e = expected.begin(); e != expected.end(); ++e, ++f) {
            EXPECT_NEAR(f->first, e->first, 25.4 / paper.dpi + 0.05) << paper.dpi;
            EXPECT_NEAR(f->second, e->second, 25.4 / paper.dpi + 0.05) << paper.dpi;
        }
        bool tells = false;
        for (const RecordedOp& op : OpsOfKind(dc.Ops(), RecordedOp::Kind::Text))
            tells |= op.text.contains(QStringLiteral("vennory calibrate --printer office"));
        EXPECT_TRUE(tells) << "the page says where the values go";
    }
}

TEST(CalibrationPageTest, PaperTooSmallForAnythingDrawsWhatFitsAndNeverFails)
{
    DeviceCaps tiny = PrinterCaps(100, 60, 203);
    RecordingDeviceContext dc(tiny);
    DrawCalibrationPage(dc, QStringLiteral("labels"), {});
    EXPECT_TRUE(OpsOfKind(dc.Ops(), RecordedOp::Kind::Text).size() < 20);
    DeviceCaps none;
    none.logPixelsX = none.logPixelsY = 0;
    RecordingDeviceContext nothing(none);
    DrawCalibrationPage(nothing, QString(), {});
    EXPECT_TRUE(nothing.Ops().empty());
}

// The operator's stored calibration is read once: the page's words give the same offset the
// printer moves that page by, even when the settings change while it prints.
TEST(CalibrationPageTest, TheWordsAndThePageUseOneReadingOfTheCalibration)
{
    class ChangingPrinter : public FakePrinter {
    public:
        using FakePrinter::FakePrinter;
        mutable int reads = 0;
        std::optional<PrinterCalibration> atOpen;
        std::unique_ptr<PrintDocument> OpenDocument(const QString& name) override
        {
            atOpen = Calibration();
            return FakePrinter::OpenDocument(name);
        }

    protected:
        // Every reading finds another offset, as if the operator stored one meanwhile.
        PrinterCalibration StoredCalibration() const override { return {10 * ++reads, 0, 1000, 1000}; }
    };
    ChangingPrinter printer(PrinterCaps(2480, 3508));
    printer.calibrationName = QStringLiteral("office");
    ASSERT_EQ(PrintCalibrationPage(printer).outcome, PrintOutcome::Printed);
    EXPECT_EQ(printer.reads, 1);
    ASSERT_TRUE(printer.atOpen);
    EXPECT_EQ(printer.atOpen->offsetX, 10);
    bool said = false;
    for (const RecordedOp& op : OpsOfKind(printer.delivered.at(0).pages.at(0), RecordedOp::Kind::Text))
        said |= op.text.contains(QStringLiteral("偏移 X 1.0 毫米"));
    EXPECT_TRUE(said) << "the words give the offset the page was moved by";
}

// The preview shows the page where the printer will put it: moved on the paper by the
// offset at the preview's own scale, the desk and the paper itself unmoved.
TEST(PrinterCalibrationTest, ThePreviewShowsThePageMovedOnItsPaper)
{
    auto table = PrintTable(3, 2, 57, 125);
    PreviewPaint frame;
    frame.zoom = 1000;
    frame.screen.logPixelsX = frame.screen.logPixelsY = 96;
    auto paint = [&](const PrinterCalibration& calibration) {
        frame.calibration = calibration;
        QImage view(900, 1200, QImage::Format_RGB32);
        QPainter painter(&view);
        PaintPreview(painter, view.size(), frame, table.get(), RenderPreviewPage);
        return view;
    };
    const QImage plain = paint({});
    // The paper: white, its width 210 mm.
    int paperLeft = -1, paperRight = -1;
    const int row = plain.height() / 2;
    for (int x = 0; x < plain.width(); ++x)
        if (plain.pixel(x, row) == qRgb(255, 255, 255)) {
            paperLeft = paperLeft < 0 ? x : paperLeft;
            paperRight = x;
        }
    ASSERT_GT(paperRight - paperLeft, 100);
    const double pixelsPerTenth = (paperRight - paperLeft + 2) / 2100.0;
    int paperTop = -1, paperBottom = -1;
    for (int y = 0; y < plain.height(); ++y)
        if (plain.pixel(paperLeft + 2, y) == qRgb(255, 255, 255)) {
            paperTop = paperTop < 0 ? y : paperTop;
            paperBottom = y;
        }
    const QRect inside(QPoint(paperLeft + 1, paperTop + 1), QPoint(paperRight - 1, paperBottom - 1));
    const QRect before = InkBounds(plain, inside);
    const QRect after = InkBounds(paint({200, 100, 1000, 1000}), inside);
    ASSERT_TRUE(before.isValid());
    EXPECT_NEAR(after.left() - before.left(), 200 * pixelsPerTenth, 1.0);
    EXPECT_NEAR(after.top() - before.top(), 100 * pixelsPerTenth, 1.0);
}

} // namespace
