/*
 * Checks the GDI-style device context layer. The recording tests cover MulDivGdi rounding,
 * logical-to-device mapping under map modes, extents and origins, SaveDC and RestoreDC levels, pen
 * and font scaling, and the ops a RecordingDeviceContext records. PainterDeviceContext tests draw
 * into QImages or a PDF and compare pixels or bytes. A page drawn through a recorder and replayed
 * must match the same page drawn directly. The helpers at the top build caps, a ten-to-one mapping
 * and small black-and-white pictures for these comparisons.
 */
#include "gdi/CaptionGlyphs.h"
#include "gdi/PainterDeviceContext.h"
#include "gdi/RecordingDeviceContext.h"
#include "gdi/TextRoutine.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Only the two logical-pixel resolutions are set; LoMetric mapping takes its scale from them, and
// everything else keeps the DeviceCaps default.
DeviceCaps CapsAt(int dpiX, int dpiY)
{
    DeviceCaps caps;
    caps.logPixelsX = dpiX;
    caps.logPixelsY = dpiY;
    return caps;
}

// Ten device pixels per logical unit, y downwards.
void ScaleTen(DeviceContext& dc)
{
    // Anisotropic mode is set first because the mapping tests show window extents change only in
    // that mode.
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(QSize(1, 1));
    dc.SetViewportExt(QSize(10, 10));
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The comparison is exact, so an anti-aliased grey pixel counts as not black.
bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

// Collects the distinct colours of the image; a size of two means only black and white were drawn,
// with no smoothing.
QSet<QRgb> ColoursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// A picture of vertical bars: black, white, black, each one pixel wide.
QImage Bars()
{
    // Both rows get the same pixels, so the bars read the same whichever row a test samples.
    QImage bars(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        bars.setPixel(0, y, qRgb(0, 0, 0));
        bars.setPixel(1, y, qRgb(255, 255, 255));
        bars.setPixel(2, y, qRgb(0, 0, 0));
    }
    return bars;
}

} // namespace

TEST(MulDivGdi, RoundsHalvesAwayFromZero)
{
    struct Case {
        int64_t number, numerator, denominator;
        int result;
    } const cases[] = {
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {-5, -1, -2, -3},
        {3, 1, 2, 2},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {-2, 1, 3, -1},
        {100, 600, 254, 236},
        {6800, 254, 600, 2879},
        {7, 3, 0, -1},             // no divisor: Windows answers -1
        {INT_MAX, INT_MAX, 1, -1}, // overflow: -1 as well, never undefined behaviour
    };
    // Traced cases: 5*1/2 = 2.5 gives 3, and -2.5 gives -3. 100*600/254 = 236.22 gives 236, and
    // 6800*254/600 = 2878.67 gives 2879.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " * " << c.numerator << " / " << c.denominator);
        EXPECT_EQ(MulDivGdi(c.number, c.numerator, c.denominator), c.result);
    }
}

TEST(DeviceContextMapping, LowMetricThenPageMapping)
{
    RecordingDeviceContext dc(CapsAt(600, 600));
    dc.SetMapMode(MapMode::LoMetric);
    // 10 mm: 236.2 pixels at 600 dpi, y upwards.
    EXPECT_EQ(dc.LPtoDP(QPoint(100, 100)), QPoint(236, -236));
    EXPECT_EQ(dc.LPtoDPSize(QSize(100, 100)), QSize(236, -236));
    // Window extents only change in the anisotropic mode.
    dc.SetWindowExt(QSize(254, 254));
    // The SetWindowExt call in LoMetric was ignored, so the mode's own extent is reported. The
    // negative height is what makes y run upwards here.
    EXPECT_EQ(dc.GetWindowExt(), QSize(254, -254));

    dc.SetMapMode(MapMode::Anisotropic);
    EXPECT_EQ(dc.GetWindowExt(), QSize(254, -254)); // kept
    dc.SetWindowExt(QSize(254, 254));
    // With the height made positive, y runs down: 100*600/254 = 236.2 rounds to 236 on both axes.
    EXPECT_EQ(dc.LPtoDP(QPoint(100, 100)), QPoint(236, 236));
    // 4800*254/600 = 2032 exactly, and 6800*254/600 = 2878.67 rounds to 2879.
    EXPECT_EQ(dc.DPtoLPSize(QSize(4800, 6800)), QSize(2032, 2879));

    // The page: 580 x 822 units on 4800 x 6800 pixels, 8.28 pixels per unit.
    dc.SetWindowExt(QSize(580, 822));
    dc.SetViewportExt(QSize(4800, 6800));
    // 1*4800/580 = 8.28 and 1*6800/822 = 8.27, both rounding to 8.
    EXPECT_EQ(dc.LPtoDP(QPoint(1, 1)), QPoint(8, 8));
    EXPECT_EQ(dc.LPtoDP(QPoint(580, 822)), QPoint(4800, 6800));
    EXPECT_EQ(dc.LPtoDP(QPoint(290, 411)), QPoint(2400, 3400));
    EXPECT_EQ(dc.DPtoLP(QPoint(236, 236)), QPoint(29, 29)); // 28.52 and 28.53
    // 10*4800/580 = 82.8 gives 83, 20*6800/822 = 165.5 gives 165, 30*4800/580 = 248.3 gives 248,
    // and 40*6800/822 = 330.9 gives 331.
    EXPECT_EQ(dc.LPtoDP(GRect{10, 20, 30, 40}), (GRect{83, 165, 248, 331}));

    dc.SetMapMode(MapMode::Text);
    // Text mode maps one unit to one pixel with y downwards, whatever extents were set before.
    EXPECT_EQ(dc.LPtoDP(QPoint(7, -7)), QPoint(7, -7));
}

TEST(DeviceContextMapping, MarginsConvertInTheirOwnDirection)
{
    // A printer of 600 x 300 dpi: 10 mm is 236 pixels across and 118 down.
    RecordingDeviceContext dc(CapsAt(600, 300));
    dc.SetMapMode(MapMode::LoMetric);
    dc.SetMapMode(MapMode::Anisotropic);
    const QSize ext = dc.GetWindowExt();
    // Negating the inherited height flips y to run downwards while each axis keeps its own dpi:
    // 100*300/254 = 118.1 gives 118.
    dc.SetWindowExt(QSize(ext.width(), -ext.height()));
    EXPECT_EQ(dc.LPtoDP(QPoint(100, 100)), QPoint(236, 118));
    EXPECT_EQ(dc.DPtoLP(QPoint(236, 118)), QPoint(100, 100));
}

TEST(DeviceContextMapping, OriginsMoveBothWays)
{
    RecordingDeviceContext dc(CapsAt(96, 96));
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(QSize(2, 4));
    dc.SetViewportExt(QSize(3, -3));
    // SetWindowOrg answers the previous origin, which is (0, 0) on a fresh context.
    EXPECT_EQ(dc.SetWindowOrg(QPoint(10, 20)), QPoint(0, 0));
    dc.SetViewportOrg(QPoint(100, 200));
    EXPECT_EQ(dc.LPtoDP(QPoint(10, 20)), QPoint(100, 200));
    // Four units across are 4*3/2 = 6 pixels, and eight units down are 8*(-3)/4 = -6 pixels, so
    // (106, 194) from the viewport origin.
    EXPECT_EQ(dc.LPtoDP(QPoint(14, 28)), QPoint(106, 194));
    EXPECT_EQ(dc.DPtoLP(QPoint(106, 194)), QPoint(14, 28));
    // Rectangles come back normalised even though y runs the other way.
    EXPECT_EQ(dc.LPtoDP(GRect{10, 20, 14, 28}), (GRect{100, 194, 106, 200}));
    // A zero extent is refused rather than dividing by zero later.
    EXPECT_EQ(dc.SetViewportExt(QSize(0, 5)), QSize(3, -3));
    // The refused extent leaves the previous one in place.
    EXPECT_EQ(dc.GetViewportExt(), QSize(3, -3));
}

TEST(DeviceContextMapping, ExtremeValuesNeverOverflow)
{
    // Values a damaged table file could carry: drawing them must neither crash nor wrap.
    RecordingDeviceContext dc(CapsAt(1200, 1200));
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(QSize(1, 1));
    dc.SetViewportExt(QSize(INT_MAX, INT_MAX));
    dc.SetViewportOrg(QPoint(INT_MAX, INT_MIN));
    // Only the sign of the far point is checked, so any result that keeps the sign of the true
    // product passes.
    const QPoint far = dc.LPtoDP(QPoint(INT_MAX, INT_MIN));
    EXPECT_GT(far.x(), 0);
    EXPECT_LT(far.y(), 0);
    dc.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, GdiBrush{});
    dc.BitBlt({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, WhiteImage(4, 4), QPoint(INT_MAX, 0));
    dc.StretchBlt({INT_MIN, 0, INT_MAX, 10}, WhiteImage(4, 4), QRect(-2, 0, 8, 4));
    dc.SelectPen({INT_MIN, 0});
    // Even a width of INT_MIN gives a positive device pen.
    EXPECT_GT(dc.DevicePenWidth(), 0);
    dc.SelectFont({.height = INT_MIN, .faceName = QStringLiteral("Arial")});
    // The font height is capped at kMaxFontPixelSize instead of overflowing.
    EXPECT_EQ(dc.CurrentQFont().pixelSize(), kMaxFontPixelSize);
    // Every recorded op from the extreme fills and blits must come out with a non-negative device
    // size.
    for (const RecordedOp& op : dc.Ops()) {
        EXPECT_GE(op.device.Width(), 0);
        EXPECT_GE(op.device.Height(), 0);
    }
}

TEST(DeviceContextState, SaveAndRestoreLevels)
{
    RecordingDeviceContext dc(CapsAt(96, 96));
    dc.SetTextColor(0x0000FF);
    // SaveDC answers the new number of saved levels, starting from 1.
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetTextColor(0x00FF00);
    dc.SetMapMode(MapMode::LoMetric);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextColor(0xFF0000);
    dc.SelectPen({3, 0x123456});
    EXPECT_EQ(dc.SaveDC(), 3);

    // Only levels up to the current count can be restored.
    EXPECT_FALSE(dc.RestoreDC(4));
    // -1 restores the most recent save.
    EXPECT_TRUE(dc.RestoreDC(-1)); // level 3
    EXPECT_EQ(dc.GetTextColor(), 0xFF0000u);
    EXPECT_EQ(dc.CurrentPen(), (GdiPen{3, 0x123456}));
    // A positive level restores the state saved there and discards every later level.
    EXPECT_TRUE(dc.RestoreDC(1)); // drops level 2 with it
    EXPECT_EQ(dc.GetTextColor(), 0x0000FFu);
    // The map mode goes back to Text, the mode in force when level 1 was saved.
    EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
    EXPECT_FALSE(dc.RestoreDC(1));
    EXPECT_FALSE(dc.RestoreDC(-1));
    // Once every level is gone, both forms of RestoreDC fail and numbering starts again at 1.
    EXPECT_EQ(dc.SaveDC(), 1);
}

TEST(DeviceContextObjects, PenWidthsAndFontHeightsScale)
{
    RecordingDeviceContext dc(CapsAt(600, 600));
    ScaleTen(dc);
    dc.SelectPen({0, 0});
    // A width of 0 always gives a one-pixel device pen.
    EXPECT_EQ(dc.DevicePenWidth(), 1);
    dc.SelectPen({2, 0});
    // 2 units at ten pixels per unit gives 20 pixels.
    EXPECT_EQ(dc.DevicePenWidth(), 20);
    dc.SetWindowExt(QSize(100, 100)); // a tenth of a pixel per unit
    dc.SelectPen({1, 0});
    // 1 unit at a tenth of a pixel per unit gives 0.1 pixel, which is raised to one pixel.
    EXPECT_EQ(dc.DevicePenWidth(), 1);

    ScaleTen(dc);
    dc.SelectFont({.height = -10, .faceName = QStringLiteral("Arial")});
    // A height of -10 units at ten pixels per unit gives 100 pixels.
    EXPECT_EQ(dc.CurrentQFont().pixelSize(), 100);
    // 0 keeps the default size of the device, 12 points.
    dc.SelectFont({.height = 0, .faceName = QStringLiteral("Arial")});
    // 12 points at 600 dpi is 12*600/72 = 100 pixels.
    EXPECT_EQ(dc.CurrentQFont().pixelSize(), 100);
    dc.SetWindowExt(QSize(100, 100));
    dc.SelectFont({.height = -3, .faceName = QStringLiteral("Arial")});
    // 3 units at a tenth of a pixel each gives 0.3 pixel, which would round to 0, the value that
    // means default; it is kept at 1 instead.
    EXPECT_EQ(dc.CurrentQFont().pixelSize(), 1); // never the default size by rounding
}

TEST(DeviceContextRecording, RecordsDeviceAndLogicalCoordinates)
{
    RecordingDeviceContext dc(CapsAt(96, 96));
    ScaleTen(dc);
    dc.FillRect({1, 2, 3, 4}, GdiBrush{0x0000FF, {}});
    dc.SelectPen({0, 0x00FF00});
    dc.MoveTo(QPoint(1, 1));
    dc.LineTo(QPoint(5, 1));
    EXPECT_EQ(dc.CurrentPosition(), QPoint(5, 1));
    // A zero-length line records no op, so only two ops follow.
    dc.LineTo(QPoint(5, 1)); // nothing to draw

    ASSERT_EQ(dc.Ops().size(), 2u);
    const RecordedOp& fill = dc.Ops()[0];
    EXPECT_EQ(fill.kind, RecordedOp::Kind::Fill);
    // The device rectangle is the logical one times ten.
    EXPECT_EQ(fill.device, (GRect{10, 20, 30, 40}));
    EXPECT_EQ(fill.logical, (GRect{1, 2, 3, 4}));
    // The low byte of the GDI colour is red, so 0x0000FF records as pure red.
    EXPECT_EQ(fill.color, QColor(255, 0, 0));
    const RecordedOp& line = dc.Ops()[1];
    EXPECT_EQ(line.kind, RecordedOp::Kind::Line);
    EXPECT_EQ(line.deviceFrom, QPoint(10, 10));
    EXPECT_EQ(line.deviceTo, QPoint(50, 10));
    EXPECT_EQ(line.logicalTo, QPoint(5, 1));
    EXPECT_EQ(line.widthPixels, 1);
    EXPECT_EQ(line.color, QColor(0, 255, 0));
}

TEST(DeviceContextPictures, BitBltIsClippedToThePicture)
{
    RecordingDeviceContext dc(CapsAt(96, 96));
    ScaleTen(dc);
    const QImage picture = WhiteImage(20, 30);
    // A block of 50 x 50 from (5, 10): only 15 x 20 of it exists.
    dc.BitBlt({1, 2, 51, 52}, picture, QPoint(5, 10));
    // A block that lies wholly beyond the picture draws nothing.
    dc.BitBlt({0, 0, 5, 5}, picture, QPoint(20, 0));
    // A source starting left of the picture moves the drawn part right.
    dc.BitBlt({0, 0, 10, 10}, picture, QPoint(-4, 0));

    // The block beyond the picture recorded nothing, so only two ops follow.
    ASSERT_EQ(dc.Ops().size(), 2u);
    EXPECT_EQ(dc.Ops()[0].kind, RecordedOp::Kind::Picture);
    EXPECT_EQ(dc.Ops()[0].source, QRect(5, 10, 15, 20));
    // Picture pixels count one per logical unit, so the 15 x 20 clipped source shrinks the
    // destination to 1..16 across and 2..22 down.
    EXPECT_EQ(dc.Ops()[0].logical, (GRect{1, 2, 16, 22}));
    // The device rectangle is ten times the logical one.
    EXPECT_EQ(dc.Ops()[0].device, (GRect{10, 20, 160, 220}));
    // A source x of -4 is clipped to 0, leaving 10 - 4 = 6 columns, and the destination starts 4
    // units to the right.
    EXPECT_EQ(dc.Ops()[1].source, QRect(0, 0, 6, 10));
    EXPECT_EQ(dc.Ops()[1].logical, (GRect{4, 0, 10, 10}));
}

TEST(DeviceContextText, CalcRectMeasuresInLogicalUnits)
{
    RecordingDeviceContext dc(CapsAt(96, 96));
    ScaleTen(dc);
    dc.SelectFont({.height = -2, .faceName = QStringLiteral("Arial")}); // 20 px
    const QString text = QStringLiteral("Label 0001");
    // MeasureTextGdi measures in device pixels with the device font. CalcRect must report that
    // size converted back by dividing by ten with MulDivGdi.
    const QRect device = MeasureTextGdi(QFontMetrics(dc.CurrentQFont()), text, QRect(30, 40, 0, 0),
                                        DrawTextFlag::SingleLine);
    GRect rect{3, 4, 3, 4};
    const int height = dc.DrawText(text, rect, DrawTextFlag::SingleLine | DrawTextFlag::CalcRect);
    // CalcRect only measures; it records no op.
    EXPECT_TRUE(dc.Ops().empty());
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, 4);
    EXPECT_EQ(rect.Width(), MulDivGdi(device.width(), 1, 10));
    EXPECT_EQ(rect.Height(), MulDivGdi(device.height(), 1, 10));
    // DrawText answers the measured height in logical units.
    EXPECT_EQ(height, rect.Height());
    EXPECT_GT(rect.Width(), 0);
    EXPECT_EQ(dc.GetTextExtent(text).width(), MulDivGdi(device.width(), 1, 10));

    // Drawn text reaches the device in pixels with the device font and text colour.
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(0x0000FF);
    GRect cell{1, 1, 20, 5};
    dc.DrawText(text, cell, DrawTextFlag::NoPrefix);
    dc.DrawCellText(text, cell, DrawTextFlag::WordBreak);
    ASSERT_EQ(dc.Ops().size(), 2u);
    // The cell 1..20 by 1..5 reaches the device times ten.
    EXPECT_EQ(dc.Ops()[0].device, (GRect{10, 10, 200, 50}));
    EXPECT_EQ(dc.Ops()[0].font.pixelSize(), 20);
    EXPECT_EQ(dc.Ops()[0].color, QColor(255, 0, 0));
    // cellRoutine tells DrawCellText ops apart from plain DrawText ops.
    EXPECT_FALSE(dc.Ops()[0].cellRoutine);
    EXPECT_TRUE(dc.Ops()[1].cellRoutine);
}

TEST(PainterDeviceContext, LinesLeaveOutTheirEndPoint)
{
    QImage image = WhiteImage(20, 20);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(painter, DeviceCapsOf(image));
        dc.SelectPen({0, 0});
        dc.MoveTo(QPoint(2, 5));
        dc.LineTo(QPoint(8, 5));  // right
        dc.LineTo(QPoint(8, 15)); // down, from where the last one stopped
        dc.MoveTo(QPoint(15, 10));
        dc.LineTo(QPoint(15, 2)); // up
    }
    for (int x = 2; x < 8; ++x)
        EXPECT_TRUE(IsBlack(image, x, 5)) << x;
    // The end point of the first line is left out, but the second line starts there, so the pixel
    // is black.
    EXPECT_TRUE(IsBlack(image, 8, 5)); // the start of the second line
    for (int y = 5; y < 15; ++y)
        EXPECT_TRUE(IsBlack(image, 8, y)) << y;
    // The last end point stays white.
    EXPECT_FALSE(IsBlack(image, 8, 15));
    EXPECT_FALSE(IsBlack(image, 1, 5));
    EXPECT_FALSE(IsBlack(image, 8, 4));
    // The upward line covers y 10 down to 3 and leaves out its end at 2.
    for (int y = 3; y <= 10; ++y)
        EXPECT_TRUE(IsBlack(image, 15, y)) << y;
    EXPECT_FALSE(IsBlack(image, 15, 2));
    EXPECT_EQ(ColoursOf(image).size(), 2);
}

// A caption drawn from the glyphs kept for its font lands on the very pixels the laid-out
// text does, in every font it is drawn in; a character outside printable ASCII sends the
// whole text the usual way (a fallback face).
TEST(PainterDeviceContext, RepeatedCaptionsDrawAsTheLaidOutText)
{
    const uint32_t caption = DrawTextFlag::Center | DrawTextFlag::Top | DrawTextFlag::SingleLine
                             | DrawTextFlag::NoPrefix;
    auto drawn = [&](uint32_t flags, const QStringList& texts) {
        QImage image = WhiteImage(400, 40 * int(texts.size()));
        QPainter painter(&image);
        PainterDeviceContext dc(painter, DeviceCapsOf(image));
        for (int i = 0; i < texts.size(); ++i) {
            QFont font(QStringLiteral("宋体"));
            // Font sizes cycle through 12, 17 and 22 pixels.
            font.setPixelSize(12 + 5 * (i % 3));
            dc.DrawTextAt(texts[i], {3, 40 * i + 2, 390, 40 * i + 38}, flags, font, QColor(Qt::black), false);
        }
        painter.end();
        return image;
    };
    const QStringList texts = {QStringLiteral("SN2026-100001"), QStringLiteral("A B/C.D$%+"),
                               QStringLiteral("*0123456789*"),  QStringLiteral("批号7"),
                               QStringLiteral("SN2026-100001"), QStringLiteral("x")};
    const QImage laidOut = drawn(caption, texts);
    // The Repeated flag takes the glyph path, and the image must be identical pixel for pixel.
    EXPECT_EQ(drawn(caption | DrawTextFlag::Repeated, texts), laidOut);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_GT(ColoursOf(laidOut.copy(0, 40 * i, 400, 40)).size(), 1) << "caption " << i << " drew something";
}

// Captions drawn as one run: each adds the glyphs and places its own run has, however many
// came before it, and one that cannot be drawn from glyphs adds nothing.
TEST(CaptionGlyphs, AppendedCaptionsAreTheirOwnRuns)
{
    QImage image = WhiteImage(400, 100);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(17);
    CaptionGlyphs glyphs;
    const QString texts[] = {QStringLiteral("SN2026-1"), QStringLiteral("N7批号"), QStringLiteral("*A B*")};
    const QRect lines[] = {{3, 2, 390, 30}, {3, 32, 390, 30}, {40, 62, 200, 30}};
    QList<quint32> indexes;
    QList<QPointF> positions;
    QList<quint32> expectedIndexes;
    QList<QPointF> expectedPositions;
    for (int i = 0; i < 3; ++i) {
        // Run gives the glyph run one caption would have on its own. Append adds that run to the
        // shared lists and answers its raw font, or null when there is no run.
        const std::optional<QGlyphRun> run = glyphs.Run(texts[i], lines[i], font, &image);
        const QRawFont* raw = glyphs.Append(texts[i], lines[i], font, &image, indexes, positions);
        EXPECT_EQ(raw != nullptr, run.has_value()) << i;
        if (run) {
            expectedIndexes += run->glyphIndexes();
            expectedPositions += run->positions();
            EXPECT_TRUE(*raw == run->rawFont());
        }
    }
    EXPECT_EQ(indexes, expectedIndexes);
    EXPECT_EQ(positions, expectedPositions);
    // Only the first and third captions draw from glyphs, one glyph per character; the second,
    // with a non-ASCII character, adds nothing.
    EXPECT_EQ(indexes.size(), texts[0].size() + texts[2].size());
    // An empty text adds nothing and answers null.
    EXPECT_EQ(glyphs.Append(QString(), lines[0], font, &image, indexes, positions), nullptr);
}

TEST(PainterDeviceContext, WidePenLinesAndFillsCoverExactPixels)
{
    QImage image = WhiteImage(40, 40);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(painter, DeviceCapsOf(image));
        // This fill comes before the mapping change, so it is in pixels: 5 x 3 = 15 pixels.
        dc.FillRect({10, 10, 15, 13}, GdiBrush{0x000000, {}});
        ScaleTen(dc);
        dc.SelectPen({0, 0});
        dc.SetWindowExt(QSize(10, 10));
        // At 3 pixels per unit, the 1-unit pen is 3 pixels wide. The line from x 2 to 8 covers
        // pixels 6 to 23, with the end left out.
        dc.SetViewportExt(QSize(30, 30)); // 3 pixels per unit
        dc.SelectPen({1, 0});
        dc.MoveTo(QPoint(2, 10));
        dc.LineTo(QPoint(8, 10)); // pixels 6..23 across, 29..31 down
    }
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inFill = x >= 10 && x < 15 && y >= 10 && y < 13;
            const bool inLine = x >= 6 && x < 24 && y >= 29 && y < 32;
            EXPECT_EQ(IsBlack(image, x, y), inFill || inLine) << x << "," << y;
            black += IsBlack(image, x, y);
        }
    // 15 fill pixels plus 18 x 3 line pixels.
    EXPECT_EQ(black, 15 + 18 * 3);
}

TEST(PainterDeviceContext, StretchedPicturesStayTwoColoured)
{
    QImage image = WhiteImage(30, 10);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(painter, DeviceCapsOf(image));
        // Three source columns are stretched over 10 pixels: pixels 0 and 9 fall in the black bars
        // and pixel 5 in the white one.
        dc.StretchBlt({0, 0, 10, 4}, Bars(), QRect(0, 0, 3, 2));
        ScaleTen(dc);
        // Starting at column 1 gives a white bar at pixels 10..19 and a black bar at 20..29.
        dc.BitBlt({1, 0, 3, 1}, Bars(), QPoint(1, 0)); // white, black: 10 px each
    }
    // Only two colours means the stretch was not smoothed.
    EXPECT_EQ(ColoursOf(image), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    EXPECT_TRUE(IsBlack(image, 0, 0));
    EXPECT_FALSE(IsBlack(image, 5, 2));
    EXPECT_TRUE(IsBlack(image, 9, 3));
    EXPECT_FALSE(IsBlack(image, 10, 5));
    EXPECT_FALSE(IsBlack(image, 19, 5));
    EXPECT_TRUE(IsBlack(image, 20, 5));
    EXPECT_TRUE(IsBlack(image, 29, 9));
}

// A PDF stores a one-bit picture row by row in whole bytes, the bits past its width
// included. A part of a picture reaches the file with those bits zero, as a whole picture of
// the same pixels does: the same page is the same file every time, not whatever the
// memory held.
TEST(PainterDeviceContext, PartsOfOneBitPicturesReachAPdfWithCleanPadding)
{
    const auto oneBit = [](int width, int height, const std::function<bool(int, int)>& black) {
        QImage picture(width, height, QImage::Format_Mono);
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // fill(0) zeroes each row in whole bytes, padding bits included.
        picture.fill(0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, black(x, y) ? 0 : 1);
        return picture;
    };
    const auto bar = [](int x, int) { return x % 3 == 0; };
    const QImage whole = oneBit(61, 9, bar);
    // 45 = 5*8 + 5.
    const QRect part(3, 1, 45, 7); // five whole bytes a row, and five bits
    // partAlone holds the same pixels as the part, built on its own with clean padding.
    const QImage partAlone = oneBit(part.width(), part.height(), [&](int x, int y) { return bar(x + 3, y + 1); });
    const auto pdfOf = [](const QImage& picture, QPoint source, QSize size) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            PainterDeviceContext dc(painter, DeviceCapsOf(writer));
            dc.BitBlt({10, 10, 10 + size.width(), 10 + size.height()}, picture, source);
        }
        // Latin-1 keeps every byte as it is.
        return QString::fromLatin1(bytes)
            .remove(QRegularExpression(QStringLiteral("/CreationDate \\(D:[0-9]+Z\\)")))
            .toLatin1();
    };
    const QByteArray fromPart = pdfOf(whole, part.topLeft(), part.size());
    EXPECT_TRUE(fromPart.contains("/BitsPerComponent 1"));
    // The two PDFs must match byte for byte once the creation date is removed.
    EXPECT_EQ(fromPart, pdfOf(partAlone, QPoint(0, 0), part.size()));
}

TEST(PainterDeviceContext, PatternBrushTilesOnePixelPerUnit)
{
    QImage image = WhiteImage(12, 2);
    {
        QPainter painter(&image);
        PainterDeviceContext dc(painter, DeviceCapsOf(image));
        dc.SetMapMode(MapMode::Anisotropic);
        dc.SetViewportExt(QSize(2, 2));
        // Two pixels per unit, while the pattern tiles one picture pixel per unit, so the 6 units
        // repeat the three bars twice.
        dc.FillRect({0, 0, 6, 1}, GdiBrush{0, Bars()});
    }
    // Black, white, black, black, white, black at two pixels each.
    const bool expected[] = {true, false, true, true, false, true};
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(IsBlack(image, x, 0), expected[x / 2]) << x;
}

TEST(PainterDeviceContext, ReplayedPageMatchesDirectDrawing)
{
    // The page is drawn only through DeviceContext calls, so the same calls reach the painter and
    // the recorder.
    auto drawPage = [](DeviceContext& dc) {
        dc.SetMapMode(MapMode::Anisotropic);
        dc.SetWindowExt(QSize(58, 82));
        dc.SetViewportExt(QSize(240, 340));
        dc.FillRect({2, 2, 30, 10}, GdiBrush{0xC0C0C0, {}});
        dc.SelectPen({0, 0x000000});
        for (int x = 2; x <= 56; x += 9) {
            dc.MoveTo(QPoint(x, 2));
            dc.LineTo(QPoint(x, 80));
        }
        dc.SelectPen({1, 0x0000FF});
        dc.MoveTo(QPoint(2, 40));
        dc.LineTo(QPoint(56, 60));
        dc.SelectFont({.height = -5, .quality = FontQuality::NonAntialiased, .faceName = QStringLiteral("Arial")});
        dc.SetBkMode(BkMode::Transparent);
        GRect rect{2, 12, 56, 30};
        dc.DrawText(QStringLiteral("No. 0001"), rect, DrawTextFlag::Center | DrawTextFlag::SingleLine);
        dc.DrawCellText(QStringLiteral("ABCDEFGHIJKLMNOP"), {2, 30, 30, 50}, DrawTextFlag::WordBreak);
        dc.StretchBlt({10, 60, 40, 70}, Bars(), QRect(0, 0, 3, 2));
        dc.FillRect({40, 70, 50, 80}, GdiBrush{0, Bars()});
    };

    QImage direct = WhiteImage(240, 340);
    {
        QPainter painter(&direct);
        PainterDeviceContext dc(painter, DeviceCapsOf(direct));
        drawPage(dc);
    }
    // The recorder gets the same caps as the direct image, so both map the page alike.
    RecordingDeviceContext recorder(DeviceCapsOf(direct));
    drawPage(recorder);
    QImage replayed = WhiteImage(240, 340);
    {
        QPainter painter(&replayed);
        PainterDeviceContext dc(painter, DeviceCapsOf(replayed));
        recorder.ReplayOn(dc);
    }
    // More than ten ops shows the replay covers a real page.
    EXPECT_GT(recorder.Ops().size(), 10u);
    EXPECT_EQ(direct, replayed);
    // The page is not blank.
    EXPECT_NE(direct, WhiteImage(240, 340));
}

TEST(DeviceCaps, Images)
{
    QImage image(300, 200, QImage::Format_RGB32);
    // 23622 dots per metre is 600 dots per inch, since 23622 x 0.0254 = 600.
    image.setDotsPerMeterX(23622); // 600 dpi
    image.setDotsPerMeterY(11811); // 300 dpi
    const DeviceCaps imageCaps = DeviceCapsOf(image);
    EXPECT_EQ(imageCaps.logPixelsX, 600);
    EXPECT_EQ(imageCaps.logPixelsY, 300);
    EXPECT_EQ(imageCaps.horzRes, 300);
    EXPECT_EQ(imageCaps.physicalHeight, 200);
    // A QImage's default resolution gives 96 dpi.
    EXPECT_EQ(DeviceCapsOf(QImage(4, 4, QImage::Format_RGB32)).logPixelsX, 96);
}

// Many rectangles filled at once, directly or recorded and replayed, cover exactly the
// pixels their single fills cover: no edge grows or shrinks, an empty one draws nothing.
TEST(PainterDeviceContext, ManyFillsCoverTheSamePixelsAsOneByOne)
{
    // The list includes an empty rectangle, {9, 3, 9, 20}, and a single pixel, {12, 0, 13, 1}.
    const std::vector<GRect> rects = {{2, 3, 5, 20}, {7, 3, 9, 20}, {9, 3, 9, 20}, {12, 0, 13, 1}, {20, 5, 31, 6}};
    DeviceCaps caps;
    auto paint = [&](const std::function<void(DeviceContext&)>& draw) {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterDeviceContext dc(painter, caps);
        draw(dc);
        return image;
    };
    const QImage single = paint([&](DeviceContext& dc) {
        for (const GRect& rect : rects)
            dc.DrawFill(rect, Qt::black);
    });
    EXPECT_EQ(paint([&](DeviceContext& dc) { dc.DrawFills(rects, Qt::black); }), single);
    RecordingDeviceContext recording(caps);
    recording.DrawFills(rects, Qt::black);
    // All the fills are recorded as one op.
    ASSERT_EQ(recording.Ops().size(), 1u);
    EXPECT_EQ(paint([&](DeviceContext& dc) { recording.ReplayOn(dc); }), single);
}
