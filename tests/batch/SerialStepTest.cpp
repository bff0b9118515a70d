/*
 * Tests NextSerial and IsWholeNumberText on GBK serial text. kStepCases pairs a serial and a step
 * of +1 or -1 with the expected next text, checked one step at a time. Whole numbers step exactly
 * at any length and everything else steps as a number. The later tests feed NextSerial its own
 * output to check sequences across zero and digit-count changes, and with the third argument true,
 * zero-padded widths.
 */
#include "batch/SerialStep.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* serial;
    int step;
    const char* next;
};

// Whole numbers step exactly at any length; everything else as a number, "%.13g".
const StepCase kStepCases[] = {
    {"1", 1, "2"},
    {"5", -1, "4"},
    {"0009", 1, "10"},
    {"-1", 1, "0"},
    {"1", -1, "0"},
    {"0", -1, "-1"},
    {"-0", 1, "1"},
    {"-10", 1, "-9"},
    {"-9", -1, "-10"},
    {"+5", 1, "6"},
    {" 7", 1, "8"},
    {"\xA3\xB1\xA3\xB2", 1, "13"},           // full-width 12
    {"12345678901234", 1, "12345678901235"}, // beyond the 13 digits of "%.13g"
    {"99999999999999999999", 1, "100000000000000000000"},
    {"-100000000000000000000", 1, "-99999999999999999999"},
    {"100000000000000000000", -1, "99999999999999999999"},
    {"000000000000000000001", 1, "2"},
    // not whole numbers
    {"12.5", 1, "13.5"},
    {"1.0", 1, "2"},
    {"7 ", 1, "8"},
    {"1e3", 1, "1001"},
    {"abc", 1, "1"},
    {"abc", -1, "-1"},
    {"12AB", 1, "13"},
    {"", 1, "1"},
};

TEST(NextSerial, StepsWholeNumbersExactlyAndOthersAsNumbers)
{
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(std::string(c.serial) + (c.step > 0 ? " +1" : " -1"));
        EXPECT_EQ(NextSerial(c.serial, c.step), QByteArray(c.next));
    }
}

// Counting up from -3 passes through "0", not "-0". Stepping 99999999999999 up and back down
// returns the same text, so a change in the number of digits is reversible.
TEST(NextSerial, RepeatedStepsCrossZeroAndDigitBoundaries)
{
    GbkText serial = "-3";
    QList<GbkText> seen;
    for (int i = 0; i < 7; ++i) {
        seen.append(serial);
        serial = NextSerial(serial, 1);
    }
    EXPECT_EQ(seen, (QList<GbkText>{"-3", "-2", "-1", "0", "1", "2", "3"}));

    serial = "99999999999999";
    EXPECT_EQ(NextSerial(serial, 1), "100000000000000");
    EXPECT_EQ(NextSerial(NextSerial(serial, 1), -1), serial);
}

// With the width kept, an all-digit serial keeps its length while the value fits ("0998" to
// "1000") and grows only past it. A sign, a space or letters make it step as it would without the
// width.
TEST(NextSerial, KeepingTheWidthCountsZeroPaddedSerialsAcrossDigitBoundaries)
{
    struct Run {
        const char* first;
        int step;
        QList<GbkText> serials;
    };
    const Run runs[] = {
        {"0998", 1, {"0998", "0999", "1000", "1001"}},
        {"9998", 1, {"9998", "9999", "10000", "10001"}}, // the width grows only when it must
        {"0002", -1, {"0002", "0001", "0000", "-1"}},    // below zero as without the width
        {"1001", -1, {"1001", "1000", "0999", "0998"}},
        {"0009", 1, {"0009", "0010", "0011"}},
        {"007", 1, {"007", "008", "009", "010"}},
        {"5", 1, {"5", "6"}},
        {"AB09", 1, {"AB09", "1"}}, // not digits alone: as without the width
        {"-009", 1, {"-009", "-8"}},
        {" 009", 1, {" 009", "10"}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.first) + (run.step > 0 ? " up" : " down"));
        QList<GbkText> seen;
        GbkText serial = run.first;
        for (qsizetype i = 0; i < run.serials.size(); ++i) {
            seen.append(serial);
            serial = NextSerial(serial, run.step, true);
        }
        EXPECT_EQ(seen, run.serials);
    }
}

// A whole number may have leading whitespace and one sign, then digits only, including the
// double-byte case. Trailing space, a decimal point, an exponent, a hex prefix or an inner space
// all fail.
TEST(IsWholeNumberText, OptionalSpaceAndSignThenDigitsOnly)
{
    for (const char* yes : {"0", "12", "-12", "+12", "  12", "\t-0", "007", "\xA3\xAD\xA3\xB1"})
        EXPECT_TRUE(IsWholeNumberText(yes)) << yes;
    for (const char* no : {"", " ", "-", "+", "12 ", "1.0", "1e3", "- 1", "1-", "0x10", "12AB", "1 2"})
        EXPECT_FALSE(IsWholeNumberText(no)) << no;
}

} // namespace
