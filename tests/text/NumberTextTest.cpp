/*
 * Pins down the number helpers that work on GBK byte strings. ReadTextAsNumber and
 * ReadTextAsInteger skip leading whitespace and read the longest decimal prefix, giving 0 when
 * there is none. FoldFullWidth turns full-width digits, signs, letters and spaces into ASCII, and
 * leaves other double-byte characters whole, including ones whose trail byte looks like a
 * full-width lead. The integer and truncation helpers saturate at their type's limits, and the
 * formatters give printf's %g and %f output in the C locale.
 */
#include "text/NumberText.h"
#include "text/GbkText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Turns a UTF-16 literal into the GBK bytes that the readers and FoldFullWidth receive.
QByteArray Gbk(const char16_t* text) { return QStringToGbk(QString::fromUtf16(text)); }

} // namespace

TEST(NumberText, ReadsTheLongestDecimalPrefix)
{
    struct Case {
        QByteArray text;
        double expected;
    };
    // "1e" and "1e+" read as 1 because an exponent without digits is not taken. "0x10", "inf" and
    // "nan" give 0, and a comma or an inner space ends the number.
    const Case cases[] = {
        {"", 0},       {"abc", 0}, {"12", 12}, {"  -3.5x", -3.5}, {"+7", 7},      {"0009", 9}, {"12.5", 12.5},
        {"1e3", 1000}, {"1e", 1},  {"1e+", 1}, {".5", 0.5},       {"5.", 5},      {".", 0},    {"-", 0},
        {"0x10", 0},   {"inf", 0}, {"nan", 0}, {"1,5", 1},        {"\t\n42", 42}, {"3 4", 3},  {"-1.5e-2", -0.015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(ReadTextAsNumber(c.text), c.expected);
    }
}

TEST(NumberText, FoldsFullWidthFormsBeforeReading)
{
    EXPECT_DOUBLE_EQ(ReadTextAsNumber(Gbk(u"１２３")), 123);
    EXPECT_DOUBLE_EQ(ReadTextAsNumber(Gbk(u"　－４．５")), -4.5);
    EXPECT_EQ(ReadTextAsInteger(Gbk(u"＋８９")), 89);
    // The full-width space folds to a plain space, while 中, which is not a full-width form, passes
    // through unchanged.
    EXPECT_EQ(FoldFullWidth(Gbk(u"ＡＢ　中１")), QByteArray("AB ") + Gbk(u"中") + "1");
}

TEST(NumberText, FoldingNeverSplitsADoubleByteCharacter)
{
    // 0xA3 as a trail byte (here of 0xB0A3, "啊"'s neighbour) must not start a fold.
    const QByteArray text("\xB0\xA3\xB1");
    // The lone 0xB1 at the end is also left as it is.
    EXPECT_EQ(FoldFullWidth(text), text);
}

TEST(NumberText, ReadsIntegersWithSaturation)
{
    struct Case {
        QByteArray text;
        int64_t expected;
    };
    // "12.9" gives 12 because reading stops at the point. "- 5" gives 0 because a space between
    // the sign and the digits ends the number. Values beyond int64 stick to its max or min.
    const Case cases[] = {
        {"", 0},
        {"0012", 12},
        {" -7x", -7},
        {"12.9", 12},
        {"99999999999", 99999999999},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"99999999999999999999999", std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999999", std::numeric_limits<int64_t>::min()},
        {"- 5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ReadTextAsInteger(c.text), c.expected);
    }
    EXPECT_EQ(ClampToInt32(99999999999), 2147483647);
    // INT32_MIN is written as −2147483647 − 1, because the literal 2147483648 does not fit in int.
    EXPECT_EQ(ClampToInt32(-99999999999), -2147483647 - 1);
}

TEST(NumberText, TruncatesTowardZeroWithoutUndefinedBehaviour)
{
    // Truncation goes toward zero, so −2.9 becomes −2. Values out of range stop at the limit, and
    // NaN gives 0.
    EXPECT_EQ(TruncateToInt32(-2.9), -2);
    EXPECT_EQ(TruncateToInt32(2.9), 2);
    EXPECT_EQ(TruncateToInt32(1e300), 2147483647);
    EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt64(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(NumberText, FormatsLikePrintfInTheCLocale)
{
    struct Case {
        double value;
        int precision;
        const char* expected;
    };
    // Precision counts significant digits. 1234567890123 has 13 and prints whole, while
    // 12345678901235 has 14, so it switches to exponent form rounded to 1.234567890124e+13. 0.1 +
    // 0.2 rounds to 0.3 at 13 digits, and 1e-5 has an exponent below −4, so it prints as 1e-05.
    const Case cases[] = {
        {6, 13, "6"},
        {14.5, 13, "14.5"},
        {-2, 13, "-2"},
        {0, 13, "0"},
        {1234567890123, 13, "1234567890123"},
        {12345678901235, 13, "1.234567890124e+13"},
        {0.1 + 0.2, 13, "0.3"},
        {1.0 / 3, 6, "0.333333"},
        {1e-5, 13, "1e-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatNumberG(c.value, c.precision), QByteArray(c.expected));
    }
    EXPECT_EQ(FormatFixed(3, 2), QByteArray("3.00"));
    // 2.5 is exact in binary, and printf rounds it to the even neighbour, 2.
    EXPECT_EQ(FormatFixed(2.5, 0), QByteArray("2"));
    // 1e308 prints 309 integer digits, a point and 2 decimals: 312 characters.
    EXPECT_EQ(FormatFixed(1e308, 2).size(), 312);
}
