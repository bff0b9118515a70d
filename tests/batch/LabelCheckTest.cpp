/*
 * Checks CheckLabelRun. After GenerateLabels, it compares each data row's text with what its bars
 * carry and returns one finding for each row that differs. Findings come in row order and hold the
 * row, text, copies and what the bars read as, or nothing when they read as nothing.
 * LabelFindingsMessage turns the findings into the window's summary, and LabelFindingLine gives
 * one command-line line for each finding.
 */
#include "batch/LabelCheck.h"
#include "batch/LabelSession.h"

#include "BatchFixture.h"

#include <gtest/gtest.h>

namespace {

class LabelCheckTest : public testing::Test {
protected:
    void SetUp() override { session.InitDataTable(); }

    void AddDataRow(const GbkText& text, const GbkText& copies)
    {
        CGridCtrl& data = session.dataTable();
        ASSERT_TRUE(InsertRow(data));
        // The inserted row is taken to be the last one.
        const int row = data.GetRowCount() - 1;
        SetCellValue(data, row, DataColumn::Text, CellValueKind::Text, CellValue(text));
        SetCellValue(data, row, DataColumn::Copies, CellValueKind::Text, CellValue(copies));
    }

    LabelSession session;
    RecordingFeedback feedback;
};

// Texts the bars cannot carry as they read: each byte outside the 44 characters becomes a
// lone space module, "*" is the stop character, and nothing at all encodes no character.
TEST_F(LabelCheckTest, LabelsWhoseBarsSaySomethingElseAreFoundWithWhatTheBarsSay)
{
    struct Case {
        const char* name;
        GbkText text;
        const char* copies;
        bool finding;
        std::optional<QByteArray> bars; // checked when the case is a finding and this is set
    };
    const Case cases[] = {
        {"good", "AB-12", "1", false, {}},
        {"lower case", "ab-12", "3", true, QByteArray("-12")},
        {"a byte outside the 44", "A#B", "1", true, QByteArray("AB")},
        {"a two-byte character", QStringToGbk(QStringLiteral("批次7")), "1", true, QByteArray("7")},
        {"star inside", "A*B", "1", true, {}},
        {"empty", "", "1", true, std::nullopt},
        {"no copies: no label", "zz", "0", false, {}},
        {"good with copies", "SN-9/X", "4", false, {}},
    };
    for (const Case& c : cases)
        AddDataRow(c.text, c.copies);
    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("4"), feedback));

    const std::vector<LabelFinding> findings = session.CheckLabelRun();
    // Findings are walked alongside the cases: case i is data row i + 1, and a good case must not
    // be the next finding.
    size_t next = 0;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (!c.finding) {
            EXPECT_TRUE(next >= findings.size() || findings[next].row != i + 1);
            continue;
        }
        ASSERT_LT(next, findings.size());
        const LabelFinding& finding = findings[next++];
        EXPECT_EQ(finding.row, i + 1);
        EXPECT_EQ(finding.text, c.text);
        EXPECT_EQ(finding.copies, QByteArray(c.copies).toLongLong());
        // Whatever the bars say, it must not be the text itself.
        EXPECT_NE(finding.bars, std::optional<QByteArray>(c.text));
        // Bars are compared only where a case gives them, and for the empty text, whose bars must
        // read as nothing.
        if (c.bars || std::string_view(c.name) == "empty") {
            EXPECT_EQ(finding.bars, c.bars);
        }
    }
    EXPECT_EQ(next, findings.size());
    // The count is labels, not rows: 3 for the lower-case row and 1 for each of the other four
    // findings.
    EXPECT_EQ(FindingLabelCount(findings), 3 + 1 + 1 + 1 + 1);
}

TEST_F(LabelCheckTest, AGoodRunHasNoFindingAndASecondRunForgetsTheFirst)
{
    AddDataRow("ab-12", "1");
    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("1"), feedback));
    EXPECT_EQ(session.CheckLabelRun().size(), 1u);

    // Correcting row 1 and generating again clears its finding; the 30 numeric texts all encode as
    // they read.
    SetCellValue(session.dataTable(), 1, DataColumn::Text, CellValueKind::Text, CellValue(GbkText("AB-12")));
    for (int i = 0; i < 30; ++i)
        AddDataRow(QByteArray::number(100000 + i * 7919), "2");
    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("4"), feedback));
    EXPECT_TRUE(session.CheckLabelRun().empty());
}

TEST(LabelFindingTextTest, TheWindowListsTheFirstFewAndTheCommandLineOneEach)
{
    const LabelFinding lower{2, "ab-12", 1, QByteArray("-12")};
    const LabelFinding batch{5, QStringToGbk(QStringLiteral("批次7")), 2, QByteArray("7")};
    const LabelFinding empty{9, "", 1, std::nullopt};
    EXPECT_EQ(LabelFindingsMessage({}), QString());
    // The summary counts labels, 1 + 2 + 1 = 4, and writes 无法识读 for bars that read as nothing.
    EXPECT_EQ(LabelFindingsMessage({lower, batch, empty}),
              QStringLiteral("4 张标签的条码与文字不符: 第 2 行 ab-12 → -12; 第 5 行 批次7 → 7; 第 9 行  → 无法识读"));
    // With seven findings, the message lists only the first five and then an ellipsis.
    const std::vector<LabelFinding> many(7, lower);
    EXPECT_TRUE(LabelFindingsMessage(many).startsWith(QStringLiteral("7 张标签")));
    EXPECT_TRUE(LabelFindingsMessage(many).endsWith(QStringLiteral("第 2 行 ab-12 → -12; …")));
    EXPECT_EQ(LabelFindingsMessage(many).count(QStringLiteral("第 2 行")), 5);

    EXPECT_EQ(LabelFindingLine(lower), QStringLiteral("vennory: label check: row 2: \"ab-12\" reads as \"-12\""));
    // The label count appears only when the copies exceed one.
    EXPECT_EQ(LabelFindingLine(batch),
              QStringLiteral("vennory: label check: row 5: \"批次7\" reads as \"7\" (2 labels)"));
    EXPECT_EQ(LabelFindingLine(empty), QStringLiteral("vennory: label check: row 9: \"\" is unreadable"));
}

} // namespace
