/*
 * Checks the device metrics PrinterDeviceCaps reads from a QPrinter, and how PainterDeviceContext
 * puts pictures into a PDF. Pictures are drawn through a context scaled by ScaleTen. The PDF bytes
 * are then searched for image filters and bit depths. PrintedLabels and FirstPageRasterised render
 * a 32-bit label and its one-bit CompactPicture the same way, so their rasters can be compared
 * pixel for pixel. The raster tests need pdftoppm.
 */
#include "print/qt/PrinterCaps.h"
#include "gdi/PainterDeviceContext.h"
#include "picture/CompactPicture.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ten device pixels per logical unit, y downwards.
void ScaleTen(DeviceContext& dc)
{
    // Anisotropic mapping with a 1 by 1 window on a 10 by 10 viewport turns each logical unit into
    // ten device pixels on both axes.
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(QSize(1, 1));
    dc.SetViewportExt(QSize(10, 10));
}

} // namespace

TEST(PrinterCaps, PrintableAreaPaperAndColours)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // At 600 dpi, 18 pt of side margin is 18 / 72 × 600 = 150 pixels and 36 pt of top margin is
    // 300, the offsets checked below.
    printer.setPageMargins(QMarginsF(18, 36, 18, 36), QPageLayout::Point);
    const DeviceCaps caps = PrinterDeviceCaps(printer);
    EXPECT_EQ(caps.logPixelsX, 600);
    // 595 × 600 / 72 ≈ 4958.3, truncated to 4958.
    EXPECT_EQ(caps.physicalWidth, 4958);  // 595 pt
    EXPECT_EQ(caps.physicalHeight, 7017); // 842 pt
    EXPECT_EQ(caps.physicalOffsetX, 150);
    EXPECT_EQ(caps.physicalOffsetY, 300);
    EXPECT_EQ(caps.horzRes, printer.width());
    EXPECT_EQ(caps.vertRes, printer.height());
    // The printable width is the paper less two 150-pixel side margins.
    EXPECT_EQ(caps.horzRes, 4958 - 300);
    EXPECT_EQ(caps.numColors, -1) << "a colour printer is not a two-colour device";
    printer.setColorMode(QPrinter::GrayScale);
    // Greyscale mode is reported as a two-colour device.
    EXPECT_EQ(PrinterDeviceCaps(printer).numColors, 2);
    // The paged-device answer agrees with the printer's own.
    printer.setColorMode(QPrinter::Color);
    const DeviceCaps paged = DeviceCapsOf(printer);
    EXPECT_EQ(paged.horzRes, caps.horzRes);
    EXPECT_EQ(paged.physicalWidth, caps.physicalWidth);
    EXPECT_EQ(paged.physicalOffsetY, caps.physicalOffsetY);
}

TEST(PainterDeviceContext, PdfKeepsPicturesLossless)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bars.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QImage bars(120, 50, QImage::Format_RGB32);
    // Stripes three pixels wide, alternating black and white, so any lossy compression would blur
    // their edges.
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 50; ++y)
            bars.setPixel(x, y, (x / 3) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        PainterDeviceContext dc(painter, PrinterDeviceCaps(printer));
        ScaleTen(dc);
        // Drawn once at natural size, once stretched, and once from only the top left quarter of
        // the picture.
        dc.BitBlt({10, 10, 135, 67}, bars, QPoint(0, 0));
        dc.StretchBlt({10, 80, 250, 180}, bars, bars.rect());
        dc.StretchBlt({10, 200, 70, 225}, bars, QRect(0, 0, 60, 25)); // a part of it
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Flate is lossless, while DCT would mean the pictures were stored as JPEG.
    EXPECT_TRUE(pdf.contains("/FlateDecode"));
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
}

namespace {

// A page of labels on a PDF printer: drawn whole, stretched, and in part, with a red pen and
// a green brush selected, as a page of a sheet may leave them.
QByteArray PrintedLabels(const QImage& label, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        QPainter painter;
        if (!painter.begin(&printer))
            return {};
        // A pen and brush in other colours must not tint the pictures drawn after them.
        painter.setPen(Qt::red);
        painter.setBrush(Qt::green);
        PainterDeviceContext dc(painter, PrinterDeviceCaps(printer));
        ScaleTen(dc);
        dc.BitBlt({10, 10, 10 + label.width(), 10 + label.height()}, label, QPoint(0, 0));
        dc.StretchBlt({10, 120, 300, 220}, label, label.rect());
        // The source rectangle starts at (5, 5), so the drawn part has the picture's edges cut
        // off.
        dc.StretchBlt({10, 250, 90, 290}, label, QRect(5, 5, 70, 30));
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage FirstPageRasterised(const QString& pdf)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"),
                                                QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, pdf});
    // A failed or timed-out render gives a null image, which the caller's ASSERT catches.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    // With -singlefile the PNG takes the output prefix plus ".png", here the PDF's own path.
    return QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Labels are held at one bit a pixel; on paper they print exactly as their 32-bit pictures
// did, in their own black and white whatever pen is selected, and the PDF keeps them at one
// bit, which makes long sheets quick to print.
TEST(PainterDeviceContext, OneBitLabelsPrintAsTheir32BitPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage label(120, 50, QImage::Format_RGB32);
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 50; ++y)
            label.setPixel(x, y, (x / 3) % 2 || y > 40 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage oneBit = CompactPicture(label);
    ASSERT_EQ(oneBit.format(), QImage::Format_Mono);

    const QByteArray fromColour = PrintedLabels(label, dir.filePath(QStringLiteral("colour.pdf")));
    const QByteArray fromOneBit = PrintedLabels(oneBit, dir.filePath(QStringLiteral("one-bit.pdf")));
    ASSERT_FALSE(fromColour.isEmpty());
    ASSERT_FALSE(fromOneBit.isEmpty());
    EXPECT_TRUE(fromOneBit.contains("/BitsPerComponent 1"));
    // An image mask would paint set pixels in the current fill colour instead of the label's own
    // black and white.
    EXPECT_FALSE(fromOneBit.contains("/ImageMask")) << "not a stencil in the pen's colour";

    const QImage colourPage = FirstPageRasterised(dir.filePath(QStringLiteral("colour.pdf")));
    const QImage oneBitPage = FirstPageRasterised(dir.filePath(QStringLiteral("one-bit.pdf")));
    ASSERT_FALSE(colourPage.isNull());
    // Both rasters are in RGB32, so equal images mean the same pixels.
    EXPECT_TRUE(oneBitPage == colourPage);
    // The page's background near its top left corner must stay white, so the green brush has not
    // filled it.
    EXPECT_EQ(colourPage.pixelColor(colourPage.width() / 100, colourPage.height() / 100), QColor(Qt::white));
}
