/*
 * Checks what CGridCtrl stores as cell text in number and currency columns, formula columns and
 * sum cells. A write to a data cell of a number or currency column is parsed and re-formatted to
 * the column's decimals before it is stored. A formula column is recomputed when an operand cell
 * in its row changes. A sum cell holds the total of a row range in its column, and it is moved,
 * resized or dropped as rows are inserted and removed.
 */
#include "GridInvariants.h"
#include "table/model/GridCtrl.h"

#include <gtest/gtest.h>

namespace {

// One heading row; column 1 a number column with the given decimals, column 2 currency.
std::unique_ptr<CGridCtrl> NumberTable(int decimals, bool showZero)
{
    // Row 0 is fixed, so data rows are 1 to 3; columns 0 and 3 get no kind record and keep plain
    // text.
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(4);
    table->SetRowCount(4);
    table->SetFixedRowCount(1);
    table->AddColumnKindRecord({1, ColumnKind::Number, {}, {}, {}, 0, decimals});
    table->AddColumnKindRecord({2, ColumnKind::Currency, {}, {}, {}, 0, decimals});
    table->WriteProperty(GridProperty::ShowZeroInNumCell, showZero ? 1 : 0);
    return table;
}

QByteArray Gbk(const char16_t* text) { return QStringToGbk(QString::fromUtf16(text)); }

} // namespace

TEST(GridText, NumberColumnsFormatTheirTexts)
{
    struct Case {
        int decimals;
        bool showZero;
        QByteArray text;
        QByteArray stored;
    };
    // With 0 decimals, ties round to the even digit (2.5 gives 2, 3.5 gives 4). " -2.5e1x" skips
    // the leading blank and reads the exponent, giving -25.00. With ShowZeroInNumCell off, a value
    // that rounds to zero, like 0.001, is stored empty. Unreadable text becomes zero, while empty
    // or blank text stays empty. Decimals of 10 and -1 store "1" without padding, and a full-width
    // digit in GBK reads as 3.
    const Case cases[] = {
        {2, true, "3", "3.00"}, {2, true, "3.14159", "3.14"}, {2, true, " -2.5e1x", "-25.00"},
        {0, true, "2.5", "2"},  {0, true, "3.5", "4"},        {2, true, "0", "0.00"},
        {2, false, "0", ""},    {2, false, "0.001", ""},      {2, true, "abc", "0.00"},
        {2, true, "", ""},      {2, true, "   ", ""},         {9, true, "1", "1.000000000"},
        {10, true, "1", "1"},   {-1, true, "1", "1"},         {2, true, Gbk(u"３"), "3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << " " << c.showZero << " " << c.text.data());
        auto table = NumberTable(c.decimals, c.showZero);
        ASSERT_TRUE(table->SetCellText(1, 1, c.text));
        EXPECT_EQ(table->GetCellText(1, 1), c.stored);
        ASSERT_TRUE(table->SetCellText(1, 2, c.text));
        EXPECT_EQ(table->GetCellText(1, 2), c.stored) << "currency";
    }
}

TEST(GridText, HeadingRowsAndOtherColumnsKeepTheirTexts)
{
    auto table = NumberTable(2, true);
    table->SetCellText(0, 1, "单价");
    table->SetCellText(1, 0, "3");
    EXPECT_EQ(table->GetCellText(0, 1), QByteArray("单价"));
    EXPECT_EQ(table->GetCellText(1, 0), QByteArray("3"));
}

TEST(GridText, FormulasFollowTheirOperands)
{
    struct Case {
        int32_t operation;
        QByteArray a, b, result;
    };
    const Case cases[] = {
        {FormulaOperation::Add, "1.5", "2", "3.50"},    {FormulaOperation::Subtract, "1", "3", "-2.00"},
        {FormulaOperation::Multiply, "2", "x", "0.00"}, {FormulaOperation::Divide, "7", "2", "3.50"},
        {FormulaOperation::Divide, "7", "0", "0.00"},   {FormulaOperation::Add, "", "", ""},
        {FormulaOperation::Add, "", "4", "4.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << " " << c.a.data() << " " << c.b.data());
        auto table = NumberTable(2, true);
        // The stale text in the result cell must be replaced once the operands are written.
        table->SetCellText(2, 3, "stale");
        table->AddColumnKindRecord({3, ColumnKind::Number, {}, {}, {}, 0, 2});
        // The formula names operand columns 0 and 1, the operation and result column 3, which was
        // just made a two-decimal number column.
        ASSERT_TRUE(table->AddFormulaColumn({0, 1, c.operation, 3}));
        table->SetCellText(2, 0, c.a);
        // An empty operand is passed as a null QByteArray. As the cases show, one empty operand
        // counts as zero ("" + "4" gives 4.00), two give an empty result, and division by zero
        // gives 0.00.
        table->SetCellText(2, 1, c.b.isEmpty() ? QByteArray() : c.b);
        // Column 1 is a number column: "x" becomes 0.00 there, which the formula reads.
        EXPECT_EQ(table->GetCellText(2, 3), c.result);
    }
}

TEST(GridText, FormulasLeaveHeadingsAndNonNumberResultsAlone)
{
    auto table = NumberTable(2, true);
    // Column 3 has no kind record here, so the formula leaves it empty even after its operand
    // changes.
    ASSERT_TRUE(table->AddFormulaColumn({0, 1, FormulaOperation::Add, 3})); // 3 is a text column
    table->SetCellText(1, 0, "5");
    EXPECT_EQ(table->GetCellText(1, 3), QByteArray());

    ASSERT_TRUE(table->AddFormulaColumn({0, 1, FormulaOperation::Add, 2}));
    table->SetCellText(0, 2, "合计");
    table->SetCellText(0, 0, "数量");
    EXPECT_EQ(table->GetCellText(0, 2), QByteArray("合计")) << "the heading title stays";
    // Operand column 9 lies outside the four columns and operation 505 is unknown, so both
    // formulas are refused.
    EXPECT_FALSE(table->AddFormulaColumn({0, 9, FormulaOperation::Add, 2}));
    EXPECT_FALSE(table->AddFormulaColumn({0, 1, 505, 2}));
}

TEST(GridText, FormulasFeedingEachOtherInACircleStop)
{
    auto table = NumberTable(2, true);
    table->AddColumnKindRecord({0, ColumnKind::Number, {}, {}, {}, 0, 0});
    // With column 0 also a number column, the two formulas write into each other's operand
    // columns, so one write must still end, leave a value in column 1 and keep the table
    // consistent.
    ASSERT_TRUE(table->AddFormulaColumn({0, 3, FormulaOperation::Add, 1}));
    ASSERT_TRUE(table->AddFormulaColumn({1, 3, FormulaOperation::Add, 0}));
    table->SetCellText(1, 0, "1"); // 0 feeds 1 feeds 0 ...
    EXPECT_FALSE(table->GetCellText(1, 1).isEmpty());
    ExpectConsistent(*table);
}

TEST(GridText, SumCellsFollowTheirRangeAndShrinkWithIt)
{
    auto table = NumberTable(2, true);
    table->SetRowCount(6);
    // The sum covers rows 1 to 4 of column 0 and writes its total in row 5: 1.5 + 2 + 10 = 13.5,
    // unpadded because column 0 has no kind.
    ASSERT_TRUE(table->AddSumCell({0, 1, 4, 5}));
    table->SetCellText(1, 0, "1.5");
    table->SetCellText(2, 0, "2");
    table->SetCellText(4, 0, "10");
    EXPECT_EQ(table->GetCellText(5, 0), QByteArray("13.5"));

    // Removing row 2 takes the 2 out of the range, which closes up to rows 1 to 3 with its total
    // now in row 4: 1.5 + 10 = 11.5.
    ASSERT_TRUE(table->RemoveRowAt(2));
    EXPECT_EQ(table->GetSumCells(), (std::vector<SumCell>{{0, 1, 3, 4}}));
    EXPECT_EQ(table->GetCellText(4, 0), QByteArray("11.5"));

    ASSERT_TRUE(table->RemoveRowAt(4)); // the sum's own cell
    EXPECT_TRUE(table->GetSumCells().empty());
    ExpectConsistent(*table);

    EXPECT_FALSE(table->AddSumCell({0, 3, 1, 3})) << "first row after last row";
    EXPECT_FALSE(table->AddSumCell({0, 1, 9, 3}));
}

TEST(GridText, SumCellsMoveWithInsertedRows)
{
    auto table = NumberTable(2, true);
    table->SetRowCount(6);
    ASSERT_TRUE(table->AddSumCell({0, 1, 3, 4}));
    // The range starts as rows 1 to 3 with its total in row 4. The insert at 2 lies inside and
    // grows it to rows 1 to 4 with the total in row 5; the insert at 1 lies above and moves it to
    // rows 2 to 5 with the total in row 6.
    ASSERT_TRUE(table->InsertRowAt(2, 20)); // inside: the range grows
    ASSERT_TRUE(table->InsertRowAt(1, 20)); // above: it moves
    EXPECT_EQ(table->GetSumCells(), (std::vector<SumCell>{{0, 2, 5, 6}}));
    table->SetCellText(3, 0, "4");
    EXPECT_EQ(table->GetCellText(6, 0), QByteArray("4"));
}
