/*
 * Tests the standard Code 39 pattern table and the plain module string: table order and shape,
 * single-byte lookup, worked symbols and the length formula. A symbol is three zeros, "*", the
 * characters, "*" and three zeros. The characters are separated by a single 0 gap, and a byte
 * outside the table leaves only its gap.
 */
#include "barcode/Code39.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kStar = "100101101101";

const Code39PatternTable& Table() { return StandardPatternTable(); }

} // namespace

TEST(Code39PatternTable, HoldsThe44CharactersInOrder)
{
    const QByteArray order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/%$. ";
    ASSERT_EQ(Table().size(), 44);
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(Table().keys()[i], order[i]) << i;
    // Every pattern: 12 modules, 5 bars (runs of 1) and 4 spaces, starting and ending with a bar.
    for (const char key : Table().keys()) {
        const QByteArray pattern = *Table().Find(key);
        ASSERT_EQ(pattern.size(), 12) << key;
        EXPECT_EQ(pattern.front(), '1');
        EXPECT_EQ(pattern.back(), '1');
        int bars = 0;
        for (int i = 0; i < 12; ++i)
            bars += pattern[i] == '1' && (i == 0 || pattern[i - 1] == '0');
        EXPECT_EQ(bars, 5) << key;
    }
}

TEST(Code39PatternTable, LookupAnswersOnlyOneKnownByte)
{
    struct Case {
        QByteArray key;
        QByteArray expected;
    };
    const Case cases[] = {
        {"A", "110101001011"},
        {" ", "100110101101"},
        {"*", kStar},
        {"$", "100100100101"},
        {"a", ""},
        {"", ""},
        {"AB", ""},
        {"\xD6", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // Only a single byte found in the table gives a pattern. Lowercase, empty, two-byte and
        // non-ASCII keys give an empty result, as does any key in an empty table.
        EXPECT_EQ(LookupPattern(Table(), c.key), c.expected);
    }
    Code39PatternTable empty;
    EXPECT_EQ(LookupPattern(empty, "A"), QByteArray());
}

TEST(BuildModuleString, MatchesTheWorkedExamples)
{
    struct Case {
        QByteArray text;
        QByteArray expected;
        int length;
    };
    const QByteArray a = "110101001011";
    const QByteArray b = "101101001011";
    const QByteArray one = "110100101011";
    const QByteArray two = "101100101011";
    const Case cases[] = {
        {"", "000" + kStar + "0" + kStar + "000", 31},
        {"A", "000" + kStar + "0" + a + "0" + kStar + "000", 44},
        // A byte outside the table leaves only its gap module.
        {"a", "000" + kStar + "0" + "0" + kStar + "000", 32},
        // "中" is two GBK bytes, neither in the table.
        {"\xD6\xD0", "000" + kStar + "0" + "00" + kStar + "000", 33},
        // An inner * uses the start/stop pattern.
        {"A*B", "000" + kStar + "0" + a + "0" + kStar + "0" + b + "0" + kStar + "000", 70},
        {"12", "000" + kStar + "0" + one + "0" + two + "0" + kStar + "000", 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray modules = BuildModuleString(Table(), c.text);
        EXPECT_EQ(modules, c.expected);
        EXPECT_EQ(modules.size(), c.length);
    }
}

TEST(BuildModuleString, LengthFollowsTheFormula)
{
    const QByteArray text = "AB c-\xD6\xD0%z";
    int found = 0;
    for (const char byte : text)
        found += Table().Find(byte) != nullptr;
    // 31 is the empty symbol (3 + 12 + 1 + 12 + 3). Each known byte adds its 12 modules and a gap,
    // and each unknown byte only its gap. Here 5 of the 9 bytes are known: 31 + 65 + 4 = 100.
    EXPECT_EQ(BuildModuleString(Table(), text).size(), 31 + 13 * found + (text.size() - found));
}
