#include "verify/Code39Reader.h"
#include "barcode/LabelCanvas.h"
#include "barcode/LabelRenderer.h"
#include "batch/LabelRun.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

std::vector<QByteArray> Texts(const std::vector<FoundCode39>& found)
{
    std::vector<QByteArray> texts;
    for (const FoundCode39& symbol : found)
        texts.push_back(symbol.text);
    return texts;
}

QImage BatchLabel(const QByteArray& text, double moduleScale)
{
    LabelRenderSettings settings;
    settings.moduleScale = moduleScale;
    LabelCanvas canvas;
    DrawLabel(settings, GbkText(text), canvas);
    return CaptureLabelImage(canvas);
}

TEST(Code39ReaderTest, OurLabelPicturesReadAsTheirTexts)
{
    const QByteArray texts[] = {"0",           "AB000123X", "SN-2026/12.5",
                                "HELLO WORLD", "$+%",       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%"};
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QImage label = RenderLabelImage(GbkText(text));
        ASSERT_EQ(label.format(), QImage::Format_Mono);
        const std::vector<FoundCode39> found = ReadCode39(label);
        ASSERT_EQ(Texts(found), std::vector<QByteArray>{text});
        // The box lies on the bars, inside the picture and above the caption.
        EXPECT_TRUE(label.rect().contains(found[0].box));
        EXPECT_GT(found[0].box.width(), label.width() / 2);
        // The quick read of the label check finds the same symbol in the same place.
        const std::optional<FoundCode39> one = ReadOneCode39(label);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->text, text);
        EXPECT_EQ(one->box, found[0].box);
    }
    // A run draws its labels at the module scale the operator chose; the squat ones too,
    // down to a label whose caption strip covers all but a few lines of its bars.
    for (const double scale : {3.0, 5.0, 12.0, 30.0}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(Texts(ReadCode39(BatchLabel("ROW-7", scale))), std::vector<QByteArray>{"ROW-7"});
    }
    EXPECT_TRUE(ReadCode39(BatchLabel("ROW-7", 2.0)).empty()); // the caption hides every bar
}

TEST(Code39ReaderTest, EveryPictureFormatReadsAlike)
{
    const QImage mono = RenderLabelImage(GbkText("FMT-42"));
    const QRect box = ReadCode39(mono).at(0).box;
    // A transparent background must read as paper, not as black.
    QImage transparent(mono.size(), QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    {
        QPainter painter(&transparent);
        painter.drawImage(0, 0, mono.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskOutColor));
    }
    const QImage pictures[] = {
        mono,
        mono.convertToFormat(QImage::Format_RGB32),
        mono.convertToFormat(QImage::Format_ARGB32),
        mono.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        mono.convertToFormat(QImage::Format_Grayscale8),
        mono.convertToFormat(QImage::Format_RGB888),
        mono.convertToFormat(QImage::Format_BGR888),
        mono.convertToFormat(QImage::Format_RGBX8888),
        mono.convertToFormat(QImage::Format_RGBA8888),
        mono.convertToFormat(QImage::Format_Indexed8),
        mono.convertToFormat(QImage::Format_RGB16),
        mono.convertToFormat(QImage::Format_MonoLSB),
        mono.convertToFormat(QImage::Format_Grayscale16),
        transparent,
        // Read in place with a row padding of its own: a window onto a wider picture.
        QImage(mono.convertToFormat(QImage::Format_Grayscale8).copy(QRect(QPoint(), mono.size() + QSize(3, 0))))
            .copy(mono.rect()),
    };
    for (const QImage& picture : pictures) {
        SCOPED_TRACE(int(picture.format()));
        const std::vector<FoundCode39> found = ReadCode39(picture);
        ASSERT_EQ(Texts(found), std::vector<QByteArray>{"FMT-42"});
        EXPECT_EQ(found[0].box, box);
    }
}

TEST(Code39ReaderTest, ASheetOfSymbolsReadsInReadingOrderWithEveryCopy)
{
    // Three lines of labels, the same text twice on a line and once more below. Laid out
    // apart, as a sheet with cell margins; edge to edge, as a sheet without (only the
    // labels' own quiet zones between the bars); with the tops of one line a few pixels
    // apart, as a sloppy layout leaves them; and at page size, as a page drawn for print.
    const QByteArray lines[3][3] = {{"C3", "A1", "C3"}, {"B2", "ZZ-9", "A1"}, {"Q", "C3", "7"}};
    const std::vector<QByteArray> expected{"C3", "A1", "C3", "B2", "ZZ-9", "A1", "Q", "C3", "7"};
    struct Layout {
        const char* name;
        int gapX, gapY, stagger, scale;
    };
    const Layout layouts[] = {
        {"apart", 60, 30, 0, 1},
        {"edge to edge", 0, 0, 0, 1},
        {"staggered", 40, 20, 4, 1},
        {"page scale", 80, 40, 2, 3},
    };
    const QImage sample = RenderLabelImage(GbkText("ZZ-9"));
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const int cellWidth = sample.width() + layout.gapX, cellHeight = sample.height() + layout.gapY;
        QImage sheet((3 * cellWidth + 40) * layout.scale, (3 * cellHeight + 40) * layout.scale,
                     QImage::Format_Grayscale8);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            painter.scale(layout.scale, layout.scale);
            for (int line = 0; line < 3; ++line)
                for (int column = 0; column < 3; ++column)
                    painter.drawImage(20 + column * cellWidth,
                                      20 + line * cellHeight
                                          + (column == 1 ? layout.stagger : -layout.stagger * column),
                                      RenderLabelImage(GbkText(lines[line][column])));
        }
        const std::vector<FoundCode39> found = ReadCode39(sheet);
        EXPECT_EQ(Texts(found), expected);
        for (size_t i = 1; i < found.size(); ++i)
            EXPECT_FALSE(found[i].box.intersects(found[i - 1].box));
    }
}

TEST(Code39ReaderTest, PicturesWithoutASymbolReadAsNothing)
{
    QImage blank(400, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage black(400, 200, QImage::Format_Grayscale8);
    black.fill(0);
    QImage noise(300, 100, QImage::Format_Grayscale8);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = uchar((x * 7919 + y * 104729) % 251 > 125 ? 255 : 0);
    // Half a label: the bars cut through the middle.
    const QImage label = RenderLabelImage(GbkText("HALF-CUT"));
    const QImage half = label.copy(0, 0, label.width() / 2, label.height());
    for (const QImage& picture : {QImage(), QImage(1, 1, QImage::Format_Mono), blank, black, noise, half}) {
        SCOPED_TRACE(picture.width());
        EXPECT_TRUE(ReadCode39(picture).empty());
        EXPECT_FALSE(ReadOneCode39(picture).has_value());
    }
}

TEST(Code39ReaderTest, FullAsciiAndCheckCharacterAreReadOnlyWhenAsked)
{
    // "+A" is Full ASCII for "a"; the check character of "ABC" is the 33rd (10 + 11 + 12),
    // "X".
    const QImage fullAscii = RenderLabelImage(GbkText("+A+B1"));
    EXPECT_EQ(Texts(ReadCode39(fullAscii)), std::vector<QByteArray>{"+A+B1"});
    EXPECT_EQ(Texts(ReadCode39(fullAscii, {.fullAscii = true})), std::vector<QByteArray>{"ab1"});

    const QImage checked = RenderLabelImage(GbkText("ABCX"));
    EXPECT_EQ(Texts(ReadCode39(checked)), std::vector<QByteArray>{"ABCX"});
    EXPECT_EQ(Texts(ReadCode39(checked, {.checkChar = true})), std::vector<QByteArray>{"ABC"});
    EXPECT_TRUE(ReadCode39(RenderLabelImage(GbkText("ABCY")), {.checkChar = true}).empty());
}

} // namespace
