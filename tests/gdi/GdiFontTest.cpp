/*
 * Checks how MakeGdiFont turns a logical font description and a device resolution into a QFont.
 * The sign of the height chooses between character height, cell height and a default size, and the
 * style fields map onto QFont properties. Song builds the description every test starts from.
 */
#include "gdi/GdiFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Sets only the height and the Song face, leaving every other field at its default; the weight-0
// check below depends on that.
GdiFontSpec Song(int height) { return {.height = height, .faceName = QStringLiteral("宋体")}; }

} // namespace

TEST(GdiFont, HeightsFollowTheWindowsRules)
{
    // Zero asks for twelve points: 12 × 96 / 72 = 16 pixels and 12 × 600 / 72 = 100. Both forged
    // heights must end at kMaxFontPixelSize, and -INT32_MIN does not fit in an int, so the last
    // case catches a plain negation.
    struct Case {
        const char* name;
        int height;
        int dpi;
        int pixelSize;
    } const cases[] = {
        {"negative: the character height", -12, 96, 12},
        {"negative at printer resolution", -100, 600, 100},
        {"zero: twelve points at 96 dpi", 0, 96, 16},
        {"zero: twelve points at 600 dpi", 0, 600, 100},
        {"a forged height is cut", -2000000000, 96, kMaxFontPixelSize},
        {"the most negative height does not overflow", INT32_MIN, 96, kMaxFontPixelSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeGdiFont(Song(c.height), c.dpi).pixelSize(), c.pixelSize);
    }
}

TEST(GdiFont, PositiveHeightIsTheCellHeight)
{
    for (const int cell : {12, 24, 100}) {
        SCOPED_TRACE(cell);
        const QFont font = MakeGdiFont(Song(cell), 96);
        const QFontMetrics metrics(font);
        // The tolerance grows with size, giving 1 pixel at 12 and 24 and 3 at 100, to allow for
        // rounding when a cell height is fitted.
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), cell, 1 + cell / 50);
        EXPECT_LT(font.pixelSize(), cell) << "the em is smaller than the cell";
    }
}

TEST(GdiFont, StyleFieldsAndFace)
{
    GdiFontSpec fontSpec = Song(-16);
    fontSpec.weight = 700;
    fontSpec.italic = true;
    fontSpec.underline = true;
    fontSpec.strikeOut = true;
    fontSpec.quality = FontQuality::NonAntialiased;
    const QFont font = MakeGdiFont(fontSpec, 96);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.kerning());
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));

    EXPECT_EQ(MakeGdiFont(Song(-16), 96).weight(), QFont::Normal) << "weight 0 is normal";
    fontSpec.weight = 5000;
    // Weights above the top are clamped to 1000, the highest QFont weight.
    EXPECT_EQ(MakeGdiFont(fontSpec, 96).weight(), QFont::Weight(1000));
}
