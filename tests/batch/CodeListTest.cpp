/*
 * Checks ReadCodeList, which turns the bytes of a list file into codes with optional copies, and
 * FillListRows, which puts such a list into the data table. A list is read as UTF-8 unless it is
 * not valid UTF-8, and then as GBK; the codes come out as GBK either way. Fields split on a comma,
 * semicolon or tab and may be quoted as in CSV. Any bad line refuses the whole list with its fault
 * and line number, and a refused list leaves the table as it was.
 */
#include "batch/CodeList.h"
#include "batch/ListRows.h"
#include "batch/SerialRows.h"

#include "BatchFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Rows = std::vector<std::pair<GbkText, std::optional<int>>>;

// Pairs each row's code with its copies so a whole list compares in one expectation.
Rows RowsOf(const CodeList& list)
{
    Rows rows;
    for (const CodeListRow& row : list.rows)
        rows.emplace_back(row.code, row.copies);
    return rows;
}

// Expected codes are GBK, as the rows hold them, whatever the file's encoding.
QByteArray Gbk(const char* utf8) { return QStringToGbk(QString::fromUtf8(utf8)); }

struct ListCase {
    const char* name;
    QByteArray bytes;
    Rows rows;
    CodeListEncoding encoding = CodeListEncoding::Utf8;
};

TEST(CodeList, ReadsTheListsOtherSystemsWrite)
{
    // A first line counts as a header only when it has two columns and the second is no number, so
    // "CODE" alone and "A,0" stay data. Copies start at 0 and may have leading zeros: "0007" is 7.
    // Blank lines and empty trailing columns are skipped, and spaces inside a code are kept; only
    // spaces around a field are trimmed.
    const ListCase cases[] = {
        {"plain lines, the last without an end", "A1\nB2\r\nC3", {{"A1", {}}, {"B2", {}}, {"C3", {}}}},
        {"UTF-8 with a byte order mark",
         QByteArray("\xEF\xBB\xBF") + "编号甲,2\n编号乙\n",
         {{Gbk("编号甲"), 2}, {Gbk("编号乙"), {}}}},
        {"UTF-8 without one", "批次-7;3\n", {{Gbk("批次-7"), 3}}},
        {"GBK: not valid UTF-8",
         Gbk("编号甲,2\n编号乙\n"),
         {{Gbk("编号甲"), 2}, {Gbk("编号乙"), {}}},
         CodeListEncoding::Gbk},
        {"quoted as CSV quotes",
         "\"A,1\",2\n\"SAY \"\"X\"\"\" ; \"3\"\n  \" B \" \n",
         {{"A,1", 2}, {"SAY \"X\"", 3}, {" B ", {}}}},
        {"tabs, spaces around fields, empty and trailing columns",
         "A\t5\n  B  \t\nC,,\nD;7;\n",
         {{"A", 5}, {"B", {}}, {"C", {}}, {"D", 7}}},
        {"blank lines anywhere", "\n \t\nA\n\n\r\nB\n\n", {{"A", {}}, {"B", {}}}},
        {"a header whose second column is no number", "条码,数量\nA,1\n", {{"A", 1}}},
        {"a header in GBK", Gbk("条码\t数量\nA\t1\n"), {{"A", 1}}, CodeListEncoding::Gbk},
        {"a first line of one column is data", "CODE\nA\n", {{"CODE", {}}, {"A", {}}}},
        {"a first line with a number is data", "A,0\nB,9999\nC,0007\n", {{"A", 0}, {"B", 9999}, {"C", 7}}},
        {"spaces inside a code stay", "AB 12 X\n", {{"AB 12 X", {}}}},
        {"a code as long as a label can be",
         QByteArray(kMaxListCodeBytes, 'A'),
         {{QByteArray(kMaxListCodeBytes, 'A'), {}}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CodeList list = ReadCodeList(c.bytes);
        EXPECT_EQ(list.fault, CodeListFault::None) << "line " << list.faultLine;
        EXPECT_EQ(RowsOf(list), c.rows);
        EXPECT_EQ(list.encoding, c.encoding);
    }
}

struct FaultCase {
    const char* name;
    QByteArray bytes;
    CodeListFault fault;
    int line;
};

TEST(CodeList, TheFirstBadLineRefusesTheWholeList)
{
    const QByteArray sixGood = "A,1\nB,2\n\nC\nD;4\nE\t5\n"; // line 6 is E: line 3 is blank
    const FaultCase cases[] = {
        {"empty file", "", CodeListFault::NoCodes, 0},
        {"blank lines only", "\n\r\n  \n", CodeListFault::NoCodes, 0},
        {"a header only", "code,copies\n", CodeListFault::NoCodes, 0},
        {"a letter in the quantity on line 7", sixGood + "G,12x\nH,x\n", CodeListFault::BadQuantity, 7},
        {"above the copies a label takes", sixGood + "G,10000\n", CodeListFault::BadQuantity, 7},
        {"a negative quantity", sixGood + "G,-1\n", CodeListFault::BadQuantity, 7},
        {"a fraction", sixGood + "G,1.5\n", CodeListFault::BadQuantity, 7},
        {"a header-like line after the first", "A,1\ncode,copies\n", CodeListFault::BadQuantity, 2},
        {"a quantity out of range on the first line", "A,10000\n", CodeListFault::BadQuantity, 1},
        {"a code too long for a label", sixGood + QByteArray(kMaxListCodeBytes + 1, 'G'), CodeListFault::CodeTooLong,
         7},
        {"an unclosed quote", sixGood + "\"G,1\n", CodeListFault::BadLine, 7},
        {"text after a closing quote", sixGood + "\"G\"x,1\n", CodeListFault::BadLine, 7},
        {"a third column", sixGood + "G,1,note\n", CodeListFault::BadLine, 7},
        {"an empty code", sixGood + ",3\n", CodeListFault::BadLine, 7},
        {"a zero byte, which no table cell keeps", sixGood + QByteArray("G\0H", 3), CodeListFault::BadLine, 7},
        {"a character GBK has no place for", sixGood + "G\xF0\x9F\x98\x80\n", CodeListFault::BadLine, 7},
        {"broken UTF-8 after a byte order mark", "\xEF\xBB\xBF" + sixGood + "G\xFF\n", CodeListFault::BadLine, 7},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CodeList list = ReadCodeList(c.bytes);
        EXPECT_EQ(list.fault, c.fault);
        EXPECT_EQ(list.faultLine, c.line);
        // No list is partly read: every fault leaves the rows empty.
        EXPECT_TRUE(list.rows.empty());
    }
}

TEST(CodeList, TheMessageNamesTheBadLine)
{
    const CodeList list = ReadCodeList("A\nB\nC\nD\nE\nF\nG,abc\n");
    // The message gives the line number in Chinese; a good list has no message.
    EXPECT_TRUE(CodeListMessage(list).contains(QStringLiteral("第7行"))) << CodeListMessage(list).toStdString();
    EXPECT_TRUE(CodeListMessage(ReadCodeList("A\n")).isEmpty());
}

TEST(CodeList, AFileThatCannotBeReadIsUnreadable)
{
    // A file that can't be opened is its own fault, and the reader's error text is kept.
    const CodeList list = ReadCodeListFile(QStringLiteral("/nonexistent/list.txt"));
    EXPECT_EQ(list.fault, CodeListFault::Unreadable);
    EXPECT_FALSE(list.readError.isEmpty());
}

TEST(ListRows, FillTheDataTableAsASerialRunLaysItOut)
{
    BatchTables tables;
    tables.AddDataRows({{"OLD", "9"}});
    RecordingFeedback feedback;
    // "4" is the panel's copies: B has none of its own and takes them, while C keeps its 0.
    const ListRunResult result = FillListRows(*tables.data, ReadCodeList("A,2\nB\nC,0\n"), "4", feedback);

    EXPECT_TRUE(result.ran);
    EXPECT_EQ(result.rowsAdded, 3);
    using TableRows = std::vector<std::pair<GbkText, GbkText>>;
    EXPECT_EQ(tables.DataRows(), (TableRows{{"A", "2"}, {"B", "4"}, {"C", "0"}})) << "the list replaces the rows";
    // The number column is renumbered 1 to 3 down the new rows.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(tables.data->GetCellText(row, DataColumn::Number), QByteArray::number(row));
    EXPECT_TRUE(feedback.refusals.empty());
}

TEST(ListRows, ARefusedListLeavesTheTableAsItWas)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        GbkText copies;
        QString message;
        std::optional<BatchField> field;
    };
    // Only the copies refusal names a field; list faults give the list's own message and no field.
    const Case cases[] = {
        {"a bad line", "A\nB,x\n", "4", CodeListMessage(ReadCodeList("A\nB,x\n")), std::nullopt},
        {"an empty list", "", "4", CodeListMessage(ReadCodeList("")), std::nullopt},
        {"no copies for a line without its own", "A,1\nB\n", "", EmptyCopiesMessage(), BatchField::Copies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchTables tables;
        tables.AddDataRows({{"OLD", "9"}});
        RecordingFeedback feedback;
        EXPECT_FALSE(FillListRows(*tables.data, ReadCodeList(c.bytes), c.copies, feedback).ran);
        EXPECT_EQ(tables.DataRows(), (std::vector<std::pair<GbkText, GbkText>>{{"OLD", "9"}}));
        ASSERT_EQ(feedback.refusals.size(), 1u);
        EXPECT_EQ(feedback.refusals[0].message, c.message);
        EXPECT_EQ(feedback.refusals[0].field, c.field);
    }
    // Every line with its own copies needs none from the panel.
    BatchTables tables;
    // The panel's copies are needed only when some line lacks its own.
    RecordingFeedback feedback;
    EXPECT_TRUE(FillListRows(*tables.data, ReadCodeList("A,1\n"), "", feedback).ran);
}

} // namespace
