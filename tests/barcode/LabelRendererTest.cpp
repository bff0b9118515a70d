/*
 * Checks how a text becomes a label canvas and then a 24-bit bitmap. Rendered draws a text once
 * with the standard pattern table, and the tests read back the canvas size and position, the bar
 * and caption pixels, the caption font and the bytes CaptureLabelPicture writes. The expected
 * numbers follow from the module string: 31 modules for an empty text, 13 more for each patterned
 * character and one for any other byte. Each module is two pixels wide, the height is 60 and the
 * canvas is centred in the frame.
 */
#include "barcode/LabelRenderer.h"
#include "picture/Bmp24.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Reads a little-endian field at a byte offset of the bitmap, the byte order the BMP header uses.
quint32 U32(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); }
quint16 U16(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); }

LabelCanvas Rendered(const QByteArray& text)
{
    LabelCanvas canvas;
    // The round-trip test expects RenderLabelPicture with its defaults to give the same bytes as a
    // canvas drawn by this call.
    RenderBarcode(kModuleScale, text, canvas, kPreviewFrameWidth, StandardPatternTable());
    return canvas;
}

bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

} // namespace

TEST(RenderBarcode, SizesAndCentresTheCanvas)
{
    struct Case {
        QByteArray text;
        int width;
        int left;
    };
    // Widths trace as 2 × (31 + 13 per character): "ABC123" gives 2 × (31 + 78) = 218. The left
    // edge is (595 − width) / 2 cut toward zero, so a width of 62 gives 266 and a width of 1232
    // gives −318.
    const Case cases[] = {
        {"", 62, 266},
        {"A", 88, 253},
        {"ABC123", 218, 188},
        {"abc", 68, 263}, // lower case has no pattern: narrower than "ABC" (140)
        // 45 characters, 1232 pixels: wider than the 595-pixel frame, so left is negative.
        {QByteArray(45, 'X'), 1232, -318},
        // 16931 modules would take 33862 pixels: the width stops at the canvas limit.
        {QByteArray(1300, 'X'), LabelCanvas::kMaxSide, -16016},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const LabelCanvas canvas = Rendered(c.text);
        // Every label is 60 pixels high and sits at y = 54, whatever its width.
        EXPECT_EQ(canvas.size(), QSize(c.width, 60));
        EXPECT_EQ(canvas.position(), QPoint(c.left, 54));
    }
}

TEST(RenderBarcode, DrawsTwoPixelModulesAboveAWhiteCaptionStrip)
{
    for (const QByteArray& text : {QByteArray("A"), QByteArray("ABC123"), QByteArray("-$ %.")}) {
        SCOPED_TRACE(text.toStdString());
        const QImage image = Rendered(text).image();
        // The module string is the reference: each '1' must be two black pixels and each '0' two
        // non-black ones, on the top, middle and last row of the 47-row bar area.
        const QByteArray modules = BuildModuleString(StandardPatternTable(), text);
        for (int j = 0; j < modules.size(); ++j) {
            const bool bar = modules[j] == '1';
            for (int y : {0, 23, 46}) {
                ASSERT_EQ(IsBlack(image, 2 * j, y), bar) << "module " << j << " row " << y;
                ASSERT_EQ(IsBlack(image, 2 * j + 1, y), bar) << "module " << j << " row " << y;
            }
        }
    }
    // Pins the start of the string: three space modules, six white pixels, come before the first
    // bar.
    const QImage a = Rendered("A").image();
    for (int x = 0; x < 6; ++x)
        EXPECT_FALSE(IsBlack(a, x, 10)) << x;
    EXPECT_TRUE(IsBlack(a, 6, 10));
    EXPECT_TRUE(IsBlack(a, 7, 10));
}

TEST(RenderBarcode, CaptionStripHoldsOnlyTheCaption)
{
    // The empty text has an empty caption: its strip is white through and through.
    const QImage empty = Rendered("").image();
    for (int y = 47; y < 60; ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_FALSE(IsBlack(empty, x, y)) << x << "," << y;

    // For a real text the strip equals the whole caption, indent included, drawn alone on
    // white with its top-left corner at the strip's corner.
    for (const QByteArray& text : {QByteArray("ABC123"), QStringToGbk(QStringLiteral("条码AB12"))}) {
        const QImage image = Rendered(text).image();
        // The reference strip is drawn on its own with the same font and a baseline at the ascent,
        // so the label's strip must match it pixel for pixel, with no bar ink and no clipping.
        QImage strip(image.width(), 13, QImage::Format_RGB32);
        strip.fill(Qt::white);
        {
            QPainter painter(&strip);
            painter.setFont(CaptionFont());
            painter.setPen(Qt::black);
            // The indent is int(bytes × 2.6) spaces counted on the GBK bytes: "ABC123" has 6 bytes
            // and gets 15, and "条码AB12" has 8 bytes and gets 20.
            const QString caption = QString(int(text.size() * 2.6), ' ') + GbkToQString(text);
            painter.drawText(0, QFontMetrics(CaptionFont(), &strip).ascent(), caption);
        }
        EXPECT_EQ(image.copy(0, 47, image.width(), 13), strip);
        // Stops the test from passing when both strips are blank.
        int ink = 0;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += IsBlack(strip, x, y);
        EXPECT_GT(ink, 20) << "the caption must be visible";
    }
}

TEST(RenderBarcode, LabelsArePureBlackAndWhite)
{
    for (const QByteArray& text : {QByteArray("ABC123"), QStringToGbk(QStringLiteral("条码AB"))}) {
        const QImage image = Rendered(text).image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops the alpha byte so only the colour is tested; any anti-aliased
                // edge of a bar or a glyph fails.
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << x << "," << y;
            }
    }
}

TEST(RenderBarcode, CaptionFontIsTheSongFaceAt12Pixels)
{
    // The pixel size scales with the resolution: 12 at 96 dpi and 12 × 120 / 96 = 15 at 120.
    const QFont font = CaptionFont(96);
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(CaptionFont(120).pixelSize(), 15);
}

TEST(CaptureLabelPicture, WritesTheBitmapFileByteForByte)
{
    const QByteArray bytes = CaptureLabelPicture(Rendered(""));
    // The empty label is 62 × 60. Each row has 62 × 3 = 186 bytes, padded to a multiple of four,
    // 188, so 54 header bytes plus 188 × 60 = 11280 pixel bytes make 11334.
    ASSERT_EQ(bytes.size(), 11334);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bytes, 2), 11334u);
    EXPECT_EQ(U16(bytes, 6), 0);
    EXPECT_EQ(U16(bytes, 8), 0);
    // Standard BMP header: pixel data at 54, a 40-byte info header, a positive height (rows stored
    // bottom-up), one plane, 24 bits, no compression, and zero resolution and palette counts.
    EXPECT_EQ(U32(bytes, 10), 54u);
    EXPECT_EQ(U32(bytes, 14), 40u);
    EXPECT_EQ(U32(bytes, 18), 62u);
    EXPECT_EQ(U32(bytes, 22), 60u);
    EXPECT_EQ(U16(bytes, 26), 1);
    EXPECT_EQ(U16(bytes, 28), 24);
    EXPECT_EQ(U32(bytes, 30), 0u);
    EXPECT_EQ(U32(bytes, 34), 188u * 60u);
    for (int offset : {38, 42, 46, 50})
        EXPECT_EQ(U32(bytes, offset), 0u) << offset;

    // Rows are stored bottom-up in blue, green, red order, padded with zeros to 188 bytes.
    const QImage image = Rendered("").image();
    for (int row = 0; row < 60; ++row) {
        // Row 0 of the image is the last row stored, hence 59 − row.
        const char* stored = bytes.constData() + 54 + (59 - row) * 188;
        for (int x = 0; x < 62; ++x) {
            const QRgb pixel = image.pixel(x, row);
            ASSERT_EQ(uchar(stored[3 * x]), qBlue(pixel));
            ASSERT_EQ(uchar(stored[3 * x + 2]), qRed(pixel));
        }
        EXPECT_EQ(stored[186], 0);
        EXPECT_EQ(stored[187], 0);
    }
}

TEST(CaptureLabelPicture, RoundTripsThroughQtsReader)
{
    const LabelCanvas canvas = Rendered("ABC123");
    const QImage decoded = QImage::fromData(CaptureLabelPicture(canvas), "BMP");
    ASSERT_FALSE(decoded.isNull());
    // The decoded image is converted to the canvas's format before the pixel comparison.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), canvas.image());
    EXPECT_EQ(RenderLabelPicture("ABC123"), CaptureLabelPicture(canvas));
}

TEST(LabelCanvas, ResizeKeepsTheTopLeftAndClampsTheSize)
{
    LabelCanvas canvas;
    canvas.FillRect(QRect(0, 0, 3, 3));
    canvas.WriteText("X", CaptionFont());
    // Widens and shortens at once: the 3 × 3 black square at the top-left survives, the added area
    // is white, and the write position reads as the origin.
    canvas.Resize(200, 10);
    EXPECT_EQ(canvas.writePosition(), QPoint(0, 0));
    EXPECT_TRUE(IsBlack(canvas.image(), 2, 2));
    EXPECT_FALSE(IsBlack(canvas.image(), 150, 5));
    // The width clamps to kMaxSide and a negative height to zero, which leaves a null image.
    canvas.Resize(40000, -5);
    EXPECT_EQ(canvas.size(), QSize(LabelCanvas::kMaxSide, 0));
    EXPECT_TRUE(canvas.image().isNull());
    canvas.FillRect(QRect(0, 0, 5, 5)); // drawing on an empty canvas is harmless
    canvas.WriteText("X", CaptionFont());
    // A later resize with a positive height makes a real image again at the clamped width.
    canvas.Resize(40000, 1);
    EXPECT_EQ(canvas.image().size(), QSize(LabelCanvas::kMaxSide, 1));
}
