/*
 * Checks CompareLabelSequence, which compares an expected list of labels with the labels found and
 * reports them in three lists: missing, extra and out of order. Each entry has a text and an
 * index. The tests write each label as one letter. Texts folds a list back into one string, so
 * that each case can state its result as plain letters.
 */
#include "pagecheck/LabelSequence.h"

#include <gtest/gtest.h>

namespace {

// Each character becomes a one-byte label, so "ABCD" is four labels. A space is a label as well,
// which is how the case "BA CD" gets an extra " ".
QList<QByteArray> Labels(const char* letters)
{
    QList<QByteArray> labels;
    for (const char* c = letters; *c; ++c)
        labels.append(QByteArray(1, *c));
    return labels;
}

// Entries are joined in the order the difference lists them, so two missing labels C and D compare
// equal to "CD".
QByteArray Texts(const QList<LabelSequenceDifference::Entry>& entries)
{
    QByteArray texts;
    for (const auto& entry : entries)
        texts += entry.text;
    return texts;
}

} // namespace

TEST(CompareLabelSequence, NamesWhatIsMissingExtraAndOutOfOrder)
{
    struct Case {
        const char* expected;
        const char* found;
        const char* missing;
        const char* extra;
        const char* outOfOrder;
    };
    const Case cases[] = {
        {"ABCD", "ABCD", "", "", ""},
        {"", "", "", "", ""},
        {"ABCD", "ABD", "C", "", ""},
        {"ABCD", "ABXCD", "", "X", ""},
        // One label moved is one finding, not the whole tail after it.
        {"ABCDEF", "ABDEFC", "", "", "C"},
        {"ABCD", "BA CD", "", " ", "B"},
        // Identical labels count one by one: a third A is extra, a missing one is missing.
        {"AAB", "AAAB", "", "A", ""},
        {"AAB", "AB", "A", "", ""},
        {"", "AB", "", "AB", ""},
        {"AB", "", "AB", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " / " + c.found);
        const LabelSequenceDifference difference = CompareLabelSequence(Labels(c.expected), Labels(c.found));
        EXPECT_EQ(Texts(difference.missing), QByteArray(c.missing));
        EXPECT_EQ(Texts(difference.extra), QByteArray(c.extra));
        EXPECT_EQ(Texts(difference.outOfOrder), QByteArray(c.outOfOrder));
        // Agree must hold exactly when all three lists are empty, including the case where both
        // sequences are empty.
        EXPECT_EQ(difference.Agree(), !*c.missing && !*c.extra && !*c.outOfOrder);
    }
}

TEST(CompareLabelSequence, PositionsPointIntoTheListAndIntoWhatWasFound)
{
    // Expected ABCD, found XBA. C and D are missing, at expected indices 2 and 3. X is extra, at
    // found index 0. The swapped pair B and A yields a single out-of-order entry.
    const LabelSequenceDifference difference = CompareLabelSequence(Labels("ABCD"), Labels("XBA"));
    ASSERT_EQ(difference.missing.size(), 2);
    EXPECT_EQ(difference.missing[0].index, 2); // C, the list's third line
    EXPECT_EQ(difference.missing[1].index, 3);
    ASSERT_EQ(difference.extra.size(), 1);
    EXPECT_EQ(difference.extra[0].index, 0); // X, found first
    ASSERT_EQ(difference.outOfOrder.size(), 1);
}
