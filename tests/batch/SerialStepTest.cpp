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
    {"\xA3\xB1\xA3\xB2", 1, "13"},              // full-width 12
    {"12345678901234", 1, "12345678901235"},    // beyond the 13 digits of "%.13g"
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

TEST(IsWholeNumberText, OptionalSpaceAndSignThenDigitsOnly)
{
    for (const char* yes : {"0", "12", "-12", "+12", "  12", "\t-0", "007", "\xA3\xAD\xA3\xB1"})
        EXPECT_TRUE(IsWholeNumberText(yes)) << yes;
    for (const char* no : {"", " ", "-", "+", "12 ", "1.0", "1e3", "- 1", "1-", "0x10", "12AB", "1 2"})
        EXPECT_FALSE(IsWholeNumberText(no)) << no;
}

} // namespace
