/*
 * Checks the free functions behind integer edit boxes: normalising typed text, filtering typed
 * characters, and spin-stepping inside a range. Each test is table-driven, and SCOPED_TRACE names
 * the input of any case that fails.
 */
#include "window/widgets/IntegerText.h"

#include <gtest/gtest.h>

namespace {

struct NormaliseCase {
    const char16_t* typed;
    const char16_t* shown;
};

TEST(IntegerText, NormalisesLikeTheBoxOnFocusLoss)
{
    // Leading zeros drop, zero and non-numbers become empty, spaces and a leading sign are read,
    // reading stops at the first non-digit, and values clamp to the 32-bit int range:
    // "99999999999" shows as "2147483647".
    const NormaliseCase cases[] = {
        {u"0012", u"12"},
        {u"0009", u"9"},
        {u"0", u""},
        {u"000", u""},
        {u"", u""},
        {u"-", u""},
        {u"abc", u""},
        {u"12ab34", u"12"},
        {u"  -17", u"-17"},
        {u"+8", u"8"},
        {u"1-2", u"1"},
        {u"99999999999", u"2147483647"},
        {u"-99999999999", u"-2147483648"},
        {u"2147483648", u"2147483647"},
        {u"１２３", u"123"}, // full-width digits from an input method
    };
    for (const NormaliseCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(NormaliseIntegerText(QString::fromUtf16(c.typed)), QString::fromUtf16(c.shown));
    }
}

TEST(IntegerText, OnlyMinusAndDigitsCanBeTyped)
{
    for (const QChar c : QStringLiteral("-0123456789"))
        EXPECT_TRUE(IsIntegerTypingCharacter(c)) << int(c.unicode());
    // Full-width digits are refused while typing, even though normalisation accepts them when an
    // input method pastes them.
    for (const QChar c : QStringLiteral("+ .eEa１－中"))
        EXPECT_FALSE(IsIntegerTypingCharacter(c)) << int(c.unicode());
}

struct StepCase {
    const char* text;
    int step;
    int minimum;
    int maximum;
    const char* result;
};

TEST(IntegerText, SpinStepsStayInsideTheRange)
{
    // The text is clamped into the range before the step and again after it. "99" with -1 in
    // [1,12] clamps to 12 and then steps to 11. "" with -1 reads as 0, clamps to 1, steps to 0 and
    // clamps back to 1.
    const StepCase cases[] = {
        {"57", 1, 0, 200, "58"},   {"57", -1, 0, 200, "56"},
        {"200", 1, 0, 200, "200"}, {"0", -1, 0, 200, "0"},
        {"", 1, 0, 300, "1"},      {"12", 1, 1, 12, "12"},
        {"1", -1, 1, 12, "1"},     {"", -1, 1, 12, "1"}, // empty reads as 0, below the range
        {"99", -1, 1, 12, "11"},                         // typed beyond the range: the step starts at the limit
        {"-5", 1, 0, 200, "1"},    {"99999999999", 1, 0, 300, "300"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StepIntegerText(QString::fromLatin1(c.text), c.step, c.minimum, c.maximum),
                  QString::fromLatin1(c.result));
    }
}

} // namespace
