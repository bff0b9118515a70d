/*
 * Tests the Code 39 options: the mod-43 check character, Full ASCII pairs, encoded and caption
 * text, and how bar ratio and quiet zone change the module string and the rendered pixels.
 * Expected module strings are built from hand-written element patterns for "*" and "1" at ratios 3
 * and 2.5. The render test counts colour runs along one pixel row.
 */
#include "barcode/Code39.h"
#include "barcode/LabelRenderer.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const Code39PatternTable& StandardTable() { return StandardPatternTable(); }

// The start/stop "*" and "1" element by element (b bar, s space, n narrow, w wide):
//   "*" = 100101101101 = bn sw bn sn bw sn bw sn bn
//   "1" = 110100101011 = bw sn bn sw bn sn bn sn bw
// written out at each ratio's widths in units of its module string.
constexpr char kStarRatio3[] = "1"
                               "000"
                               "1"
                               "0"
                               "111"
                               "0"
                               "111"
                               "0"
                               "1";
// Same element order as the "1" line above: each bar is written as 1s and each space as 0s, once
// when narrow and three times when wide.
constexpr char kOneRatio3[] = "111"
                              "0"
                              "1"
                              "000"
                              "1"
                              "0"
                              "1"
                              "0"
                              "111";
// Ratio 2.5 counts half modules: a narrow element is 2 units, a wide one 5.
constexpr char kStarRatio25[] = "11"
                                "00000"
                                "11"
                                "00"
                                "11111"
                                "00"
                                "11111"
                                "00"
                                "11";
// Same element order as kOneRatio3, with each narrow element written twice and each wide one five
// times.
constexpr char kOneRatio25[] = "11111"
                               "00"
                               "11"
                               "00000"
                               "11"
                               "00"
                               "11"
                               "00"
                               "11111";

// A run of n space modules, used for quiet zones.
QByteArray Zeros(int n) { return QByteArray(n, '0'); }

} // namespace

TEST(Code39CheckCharacter, IsTheSumOfTheCharacterValuesModulo43)
{
    struct Case {
        QByteArray data;
        char check;
    };
    // Values: 0-9 are 0-9, A-Z 10-35, "-" 36, "." 37, space 38, "$" 39, "/" 40, "+" 41, "%" 42.
    const Case cases[] = {
        {"CODE39", 'W'},      // C12 + O24 + D13 + E14 + 3 + 9 = 75; 75 - 43 = 32 -> W
        {"ABC123", '$'},      // 10 + 11 + 12 + 1 + 2 + 3 = 39 -> $
        {"12345", 'F'},       // 1 + 2 + 3 + 4 + 5 = 15 -> F
        {"HELLO WORLD", '.'}, // 17+14+21+21+24 + 38 + 32+24+27+21+13 = 252; 252 - 5*43 = 37 -> .
        {"$/+%", 'X'},        // 39 + 40 + 41 + 42 = 162; 162 - 3*43 = 33 -> X
        {"%", '%'},           // 42 -> %
        {"Z-", 'S'},          // 35 + 36 = 71; 71 - 43 = 28 -> S
        {"", '0'},            // nothing: 0
        {"+A", '8'},          // Full ASCII "a": 41 + 10 = 51; 51 - 43 = 8 -> 8
        {"A\xB0\xA1", 'A'},   // bytes without a pattern add no character and nothing to the sum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        EXPECT_EQ(Code39CheckCharacter(c.data), c.check);
    }
}

TEST(FullAsciiText, EncodesEveryAsciiByteAsTheStandardsPair)
{
    struct Case {
        QByteArray text;
        QByteArray pairs;
    };
    // Per these expectations, letters become "+" pairs, most punctuation "/" pairs, and control
    // codes and the remaining symbols "$" or "%" pairs.
    const Case cases[] = {
        {"abcdefghijklm", "+A+B+C+D+E+F+G+H+I+J+K+L+M"},
        {"nopqrstuvwxyz", "+N+O+P+Q+R+S+T+U+V+W+X+Y+Z"},
        {"ab-12/x", "+A+B-12/O+X"}, // "-" and digits stand for themselves, "/" is "/O"
        {"A b.C", "A +B.C"},        // space and "." stand for themselves
        {"!\"#$%&'()*+,", "/A/B/C/D/E/F/G/H/I/J/K/L"},
        {":;<=>?@", "/Z%F%G%H%I%J%V"},
        {"[\\]^_`{|}~", "%K%L%M%N%O%W%P%Q%R%S"},
        {QByteArray("\0\x01\x1A\x1B\x1F\x7F", 6), "%U$A$Z%A%E%T"},
        {"x\xB0\xA1", "+X\xB0\xA1"}, // bytes above 127 stay: the label check reports them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FullAsciiText(c.text), c.pairs);
    }
}

TEST(EncodedText, CarriesThePairsAndTheCheckCharacterOfThePairs)
{
    EXPECT_EQ(EncodedText("ab", {}), "ab") << "without Full ASCII the bytes stay as they are";
    EXPECT_EQ(EncodedText("ab", {.fullAscii = true}), "+A+B");
    // 41 + 10 + 41 + 11 = 103; 103 - 2*43 = 17 -> H
    EXPECT_EQ(EncodedText("ab", {.checkCharacter = true, .fullAscii = true}), "+A+BH");
    EXPECT_EQ(EncodedText("CODE39", {.checkCharacter = true}), "CODE39W");

    // CaptionText keeps the text as typed and appends the check character only when checkCharacter
    // and showCheckCharacter are both set.
    EXPECT_EQ(CaptionText("CODE39", {.checkCharacter = true}), "CODE39") << "shown only when asked";
    EXPECT_EQ(CaptionText("CODE39", {.checkCharacter = true, .showCheckCharacter = true}), "CODE39W");
    EXPECT_EQ(CaptionText("ab", {.checkCharacter = true, .showCheckCharacter = true, .fullAscii = true}), "abH")
        << "the caption is the text as typed, not its pairs";
    EXPECT_EQ(CaptionText("ab", {.showCheckCharacter = true}), "ab") << "no check character to show";
}

TEST(BuildModuleStringWithOptions, WritesEachRatioAndQuietZoneElementByElement)
{
    struct Case {
        const char* name;
        LabelOptions options;
        QByteArray modules;
    };
    // The plain string already has 3 narrow widths of zeros on each side, so quiet zone 10 adds 7.
    // At ratio 2.5 a narrow width is two characters, which gives 6 and 20.
    const QByteArray plain = BuildModuleString(StandardTable(), "1");
    const Case cases[] = {
        {"defaults", {}, plain},
        {"quiet zone 10", {.quietZone = 10}, Zeros(7) + plain + Zeros(7)},
        {"ratio 3",
         {.ratio = BarRatio::Three},
         Zeros(3) + kStarRatio3 + "0" + kOneRatio3 + "0" + kStarRatio3 + Zeros(3)},
        {"ratio 3, quiet zone 10",
         {.ratio = BarRatio::Three, .quietZone = 10},
         Zeros(10) + kStarRatio3 + "0" + kOneRatio3 + "0" + kStarRatio3 + Zeros(10)},
        {"ratio 2.5",
         {.ratio = BarRatio::TwoAndAHalf},
         Zeros(6) + kStarRatio25 + "00" + kOneRatio25 + "00" + kStarRatio25 + Zeros(6)},
        {"ratio 2.5, quiet zone 10",
         {.ratio = BarRatio::TwoAndAHalf, .quietZone = 10},
         Zeros(20) + kStarRatio25 + "00" + kOneRatio25 + "00" + kStarRatio25 + Zeros(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildModuleString(StandardTable(), "1", c.options), c.modules);
    }
    // 15 units a character at ratio 3 (6 narrow + 3 wide of 3), 27 at 2.5 (6 of 2 + 3 of 5).
    EXPECT_EQ(sizeof(kStarRatio3) - 1, 15u);
    EXPECT_EQ(sizeof(kStarRatio25) - 1, 27u);
}

TEST(BuildModuleStringWithOptions, EncodesThePairsAndTheCheckCharacter)
{
    // "a" with both: "+A" and its check character "8", each a character of the symbol.
    const LabelOptions options{.checkCharacter = true, .fullAscii = true};
    // Both checks compare against the plain encoding of "+A8", so the pairs and the check
    // character become ordinary symbol characters. The second check repeats this at ratio 3.
    EXPECT_EQ(BuildModuleString(StandardTable(), "a", options), BuildModuleString(StandardTable(), "+A8"));
    const LabelOptions wide{.checkCharacter = true, .fullAscii = true, .ratio = BarRatio::Three};
    EXPECT_EQ(BuildModuleString(StandardTable(), "a", wide),
              BuildModuleString(StandardTable(), "+A8", {.ratio = BarRatio::Three}));
}

TEST(RenderBarcodeWithOptions, EveryElementIsWholePixelsOfItsRatio)
{
    struct Case {
        const char* name;
        LabelOptions options;
        int narrow;
        int wide;
        int quiet;
    };
    // Pixel widths: at ratios 2 and 3 each unit is 2 pixels (narrow 1 unit, wide 2 or 3, quiet
    // zone 3 or 10). At 2.5 a unit is a half module of 1 pixel, so narrow is 2, wide 5 and quiet
    // 6.
    const Case cases[] = {
        {"ratio 2", {}, 2, 4, 6},
        {"ratio 2.5", {.ratio = BarRatio::TwoAndAHalf}, 2, 5, 6},
        {"ratio 3, quiet zone 10", {.ratio = BarRatio::Three, .quietZone = 10}, 2, 6, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Converted to RGB32 so that each pixel compares as one QRgb value.
        const QImage label = RenderLabelImage("AB-12", 96, c.options).convertToFormat(QImage::Format_RGB32);
        const QByteArray modules = BuildModuleString(StandardTable(), "AB-12", c.options);
        // The width must be a whole number of pixels for each character of the module string.
        ASSERT_EQ(label.width(), modules.size() * ModuleGeometryFor(c.options.ratio).pixelsPerUnit);
        // The runs of one colour along a row through the bars, from edge to edge.
        QList<int> runs;
        // Walks row 5 from left to right and measures each run of one colour. Bars and spaces
        // alternate, so each run is one element, a gap or a quiet zone.
        for (int x = 0; x < label.width();) {
            const QRgb colour = label.pixel(x, 5);
            int end = x;
            while (end < label.width() && label.pixel(end, 5) == colour)
                ++end;
            runs.append(end - x);
            x = end;
        }
        ASSERT_EQ(runs.size(), 2 + 7 * 9 + 6) << "two quiet zones, 7 characters of 9 elements, 6 gaps";
        EXPECT_EQ(runs.front(), c.quiet);
        EXPECT_EQ(runs.back(), c.quiet);
        // The inner runs include the one-narrow gaps, which pass the narrow check.
        for (int i = 1; i + 1 < runs.size(); ++i)
            EXPECT_TRUE(runs[i] == c.narrow || runs[i] == c.wide) << "element " << i << ": " << runs[i];
    }
}
