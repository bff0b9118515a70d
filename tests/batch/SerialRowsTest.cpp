/*
 * Tests GenerateSerialRows, InitDataTable and TrimSpaces against an in-memory BatchTables grid, a
 * RecordingFeedback that logs field writes, progress, busy changes and refusals, and a TempHome
 * folder holding the serial file code.txt. The fixture's Run fills the shared inputs and calls
 * GenerateSerialRows. Inputs persist between calls within a test, so later runs keep earlier
 * prefix, step or lock settings. The cases check the rows and counters written, the next serial
 * returned and kept in code.txt, and that every refusal leaves the grid, field and file as they
 * were.
 */
#include "batch/SerialRows.h"

#include "BatchFixture.h"
#include "TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using SerialRowTexts = std::vector<std::pair<GbkText, GbkText>>;

// Each test gets its own home folder, table and feedback log. The single inputs object is reused
// by every Run call in a test.
class SerialRowsTest : public testing::Test {
protected:
    // Overwrites only serial, count, copies and step, leaving prefix, suffix, continueKeptSequence
    // and the lock wait as the test last set them. Copies defaults to "4", so generated rows show
    // 4 in the quantity column unless a test says otherwise.
    SerialRunResult Run(const GbkText& serial, const GbkText& count, const GbkText& copies = "4", int step = 1)
    {
        inputs.serial = serial;
        inputs.rowCount = count;
        inputs.copies = copies;
        inputs.step = step;
        return GenerateSerialRows(*tables.data, inputs, feedback);
    }

    // Reads the Number column of every row below heading row 0. It is numbered within each run,
    // not across runs, as the second-run test shows.
    std::vector<GbkText> Counters() const
    {
        std::vector<GbkText> counters;
        for (int row = 1; row < tables.data->GetRowCount(); ++row)
            counters.push_back(tables.data->GetCellText(row, DataColumn::Number));
        return counters;
    }

    TempHome home;
    BatchTables tables;
    RecordingFeedback feedback;
    // An immediately invoked lambda, so serialNumberFile points into this fixture's home. home is
    // declared before inputs, so it is constructed first and the lambda can use it.
    SerialRunInputs inputs = [this] {
        SerialRunInputs defaults;
        defaults.serialNumberFile = home.file(QStringLiteral("code.txt"));
        return defaults;
    }();
};

// Rows added before InitDataTable must be dropped: only the heading row may remain.
TEST(InitDataTable, ThreeColumnsCentredHeadingAndNothingBelow)
{
    BatchTables tables;
    tables.AddDataRows({{"A", "1"}, {"B", "2"}});
    InitDataTable(*tables.data);

    const CGridCtrl& data = *tables.data;
    EXPECT_EQ(data.GetRowCount(), 1);
    EXPECT_EQ(data.GetColumnCount(), 3);
    EXPECT_EQ(data.GetColumnWidth(0), 30);
    EXPECT_EQ(data.GetColumnWidth(1), 300);
    EXPECT_EQ(data.GetColumnWidth(2), 100);
    EXPECT_EQ(data.GetCellText(0, 0), "*");
    EXPECT_EQ(GbkToQString(data.GetCellText(0, 1)), QStringLiteral("条码"));
    EXPECT_EQ(GbkToQString(data.GetCellText(0, 2)), QStringLiteral("数量"));
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(data.GetCellFormat(0, column) & 0xF, 0x5u) << "centred, vertically too";
}

// Serial 1, count 5, copies 4 must give rows 1 to 5, each with 4 copies. The field is written 2 to
// 6, one write after each row, and code.txt ends at 6. Progress gets a maximum of 5, then
// positions 2 to 6 and a closing 0, and busy is switched on before the rows and off after them.
TEST_F(SerialRowsTest, FiveRowsOfFourCopiesCountingUp)
{
    const SerialRunResult result = Run("1", "5");

    EXPECT_TRUE(result.ran);
    EXPECT_EQ(result.rowsAdded, 5);
    EXPECT_EQ(tables.DataRows(), (SerialRowTexts{{"1", "4"}, {"2", "4"}, {"3", "4"}, {"4", "4"}, {"5", "4"}}));
    EXPECT_EQ(Counters(), (std::vector<GbkText>{"1", "2", "3", "4", "5"}));
    // Every step goes through the serial field, so the preview follows it.
    EXPECT_EQ(feedback.serialWrites, (std::vector<GbkText>{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(result.nextSerial, "6");
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("6"));
    EXPECT_EQ(feedback.maxima, std::vector<int64_t>{5});
    EXPECT_EQ(feedback.positions, (std::vector<int64_t>{2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(feedback.busyChanges, (std::vector<bool>{true, false}));
    // Generated rows copy the centred heading.
    EXPECT_EQ(tables.data->GetCellFormat(3, 1) & 0xF, 0x5u);
}

// Each case uses a fresh table and feedback but the fixture's inputs and code.txt, so the file is
// rewritten case by case. Leading zeros last only for the first row: "0009" then "10". A 14-digit
// serial steps exactly. A count of "2.9" yields two rows.
TEST_F(SerialRowsTest, SerialsStepFromTheTextAsTheFieldHoldsIt)
{
    struct Case {
        const char* serial;
        const char* count;
        int step;
        std::vector<GbkText> texts;
        const char* next;
    };
    const Case cases[] = {
        {"0009", "2", 1, {"0009", "10"}, "11"},
        {"12.5", "2", 1, {"12.5", "13.5"}, "14.5"},
        {"-1", "3", 1, {"-1", "0", "1"}, "2"},
        {"1", "3", -1, {"1", "0", "-1"}, "-2"},
        {"12345678901234", "3", 1, {"12345678901234", "12345678901235", "12345678901236"}, "12345678901237"},
        {"ABC", "2", 1, {"ABC", "1"}, "2"}, // not a number: continues from 0
        {"3", "2.9", 1, {"3", "4"}, "5"},   // the count is truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        BatchTables fresh;
        RecordingFeedback quiet;
        inputs.serial = c.serial;
        inputs.rowCount = c.count;
        inputs.copies = "1";
        inputs.step = c.step;
        const SerialRunResult result = GenerateSerialRows(*fresh.data, inputs, quiet);
        std::vector<GbkText> texts;
        for (const auto& row : fresh.DataRows())
            texts.push_back(row.first);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(result.nextSerial, c.next);
        EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray(c.next));
    }
}

// The first run gives "AB1X". The second run's row goes above it. Its prefix and suffix lose
// surrounding single- and double-byte spaces, while the serial " 5" keeps its leading space: "CD"
// + " 5" + "Y" gives "CD 5Y".
TEST_F(SerialRowsTest, PrefixAndSuffixAreTrimmedButTheSerialIsNot)
{
    inputs.prefix = " AB ";
    inputs.suffix = "X";
    Run("1", "1");
    inputs.prefix = "\xA1\xA1"
                    "CD\xA1\xA1 "; // full-width spaces too
    inputs.suffix = " \xA1\xA1Y";
    Run(" 5", "1");

    EXPECT_EQ(tables.DataRows(), (SerialRowTexts{{"CD 5Y", "4"}, {"AB1X", "4"}}));
}

// Trimming works on whole characters. A trail byte therefore never starts a space pair, so only a
// pair that begins on a character boundary is stripped.
TEST(TrimSpaces, KeepsDoubleByteCharactersWhole)
{
    EXPECT_EQ(TrimSpaces("  "), "");
    EXPECT_EQ(TrimSpaces("\xA1\xA1"), "");
    EXPECT_EQ(TrimSpaces(" A B "), "A B");
    // 中 is D6D0; a trail byte A1 followed by A1 is no full-width space.
    EXPECT_EQ(TrimSpaces("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
    EXPECT_EQ(TrimSpaces("\xD6\xD0 "), "\xD6\xD0");
}

// Counts of 0, -3 or "abc" add no rows but still count as a run. code.txt goes from "old" to the
// unchanged serial 7, and the field is never written.
TEST_F(SerialRowsTest, NoRowsStillRewritesTheSerialFile)
{
    for (const char* count : {"0", "-3", "abc"}) {
        SCOPED_TRACE(count);
        home.write(QStringLiteral("code.txt"), "old");
        const SerialRunResult result = Run("7", count);
        EXPECT_TRUE(result.ran);
        EXPECT_EQ(tables.data->GetRowCount(), 1);
        EXPECT_EQ(result.nextSerial, "7");
        EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("7"));
    }
    EXPECT_TRUE(feedback.serialWrites.empty());
}

// The fields are checked in the order serial, count, copies, and the first empty one is named in
// the refusal. Each case therefore fills the fields before the one under test.
TEST_F(SerialRowsTest, AnEmptyRequiredFieldRefusesAndChangesNothing)
{
    struct Case {
        const char* serial;
        const char* count;
        const char* copies;
        QString message;
        BatchField field;
    };
    const Case cases[] = {
        {"", "", "", QStringLiteral("抱歉~ 流水号不能为空!"), BatchField::Serial},
        {"1", "", "", QStringLiteral("抱歉~ 流水量不能为空!"), BatchField::RowCount},
        {"1", "2", "", QStringLiteral("抱歉~ 数量不能为空!"), BatchField::Copies},
    };
    home.write(QStringLiteral("code.txt"), "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Resets the log so that refusals holds only this case's entry.
        feedback = {};
        const SerialRunResult result = Run(c.serial, c.count, c.copies);
        EXPECT_FALSE(result.ran);
        ASSERT_EQ(feedback.refusals.size(), 1u);
        EXPECT_EQ(feedback.refusals[0].message, c.message);
        EXPECT_EQ(feedback.refusals[0].field, c.field);
        EXPECT_TRUE(feedback.busyChanges.empty());
        EXPECT_TRUE(feedback.serialWrites.empty());
    }
    EXPECT_EQ(tables.data->GetRowCount(), 1);
    // code.txt still reads "old" after all three refusals, so a refusal comes before any file
    // write.
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("old"));

    // A text of spaces is not empty.
    EXPECT_TRUE(Run(" ", " ", " ").ran);
}

// The second run's rows are inserted above the first run's, and the Number column restarts at 1
// for each run, giving 1, 2, 1, 2.
TEST_F(SerialRowsTest, ASecondRunGoesInFrontOfTheFirst)
{
    Run("1", "2", "3");
    Run("10", "2", "5");

    EXPECT_EQ(tables.DataRows(), (SerialRowTexts{{"10", "5"}, {"11", "5"}, {"1", "3"}, {"2", "3"}}));
    EXPECT_EQ(Counters(), (std::vector<GbkText>{"1", "2", "1", "2"}));
}

// 99999999999 rows are refused up front. No row, busy change or file write happens, and the grid
// keeps only its heading.
TEST_F(SerialRowsTest, MoreRowsThanTheTableHoldsAreRefusedUpFront)
{
    home.write(QStringLiteral("code.txt"), "old");
    const SerialRunResult result = Run("1", "99999999999");

    EXPECT_FALSE(result.ran);
    ASSERT_EQ(feedback.refusals.size(), 1u);
    EXPECT_EQ(feedback.refusals[0].message, QStringLiteral("抱歉~ 流水量太大!"));
    EXPECT_EQ(feedback.refusals[0].field, BatchField::RowCount);
    EXPECT_EQ(tables.data->GetRowCount(), 1);
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("old"));
}

// With code.txt's folder absent, the file write fails but the run stands. Both rows stay (row
// count 3 with the heading), serialNumberFileWritten is false, and the field's last write is still
// the next serial, 3.
TEST_F(SerialRowsTest, AnUnwritableSerialFileLeavesTheRowsAndTheField)
{
    inputs.serialNumberFile = home.file(QStringLiteral("missing-folder/code.txt"));
    const SerialRunResult result = Run("1", "2");

    EXPECT_TRUE(result.ran);
    EXPECT_FALSE(result.serialNumberFileWritten);
    EXPECT_EQ(tables.data->GetRowCount(), 3);
    EXPECT_EQ(feedback.serialWrites.back(), "3");
}

// An empty serialNumberFile path means the run neither reads nor writes code.txt.
TEST_F(SerialRowsTest, WithoutASerialFileNoFileIsTouched)
{
    inputs.serialNumberFile.clear();
    home.write(QStringLiteral("code.txt"), "old");
    EXPECT_TRUE(Run("1", "2").ran);
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("old"));
}

// The command line always, the window while its field shows the serial it last kept:
// another run on the same folder may have moved "code.txt" on meanwhile.
TEST_F(SerialRowsTest, ContinuingTheKeptSequenceStartsFromWhatCodeTxtHoldsThen)
{
    // With continueKeptSequence set, a non-empty code.txt overrides the typed field; an empty file
    // falls back to the field. When the kept serial differs from the field, the field is first set
    // to it (20) and then stepped, so fieldWrites holds three entries instead of two. Every case
    // must report the lock as Held.
    struct Case {
        const char* label;
        bool continueKept;
        QByteArray file;
        const char* field;
        std::vector<GbkText> texts;
        std::vector<GbkText> fieldWrites;
        const char* next;
    };
    const Case cases[] = {
        {"another run moved it on", true, "20", "5", {"20", "21"}, {"20", "21", "22"}, "22"},
        {"nobody did", true, "5", "5", {"5", "6"}, {"6", "7"}, "7"},
        {"no serial kept: the field's", true, "", "5", {"5", "6"}, {"6", "7"}, "7"},
        {"a typed serial wins", false, "20", "5", {"5", "6"}, {"6", "7"}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BatchTables fresh;
        RecordingFeedback quiet;
        home.write(QStringLiteral("code.txt"), c.file);
        inputs.serial = c.field;
        inputs.rowCount = "2";
        inputs.copies = "1";
        inputs.continueKeptSequence = c.continueKept;
        const SerialRunResult result = GenerateSerialRows(*fresh.data, inputs, quiet);
        std::vector<GbkText> texts;
        for (const auto& row : fresh.DataRows())
            texts.push_back(row.first);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(quiet.serialWrites, c.fieldWrites);
        EXPECT_EQ(result.firstSerial, c.texts.front());
        EXPECT_EQ(result.nextSerial, c.next);
        EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray(c.next));
        EXPECT_EQ(result.serialLock, SerialNumberLock::State::Held);
    }

    // Nothing kept and nothing typed: the operator hears of the empty serial.
    home.write(QStringLiteral("code.txt"), "");
    inputs.continueKeptSequence = true;
    const SerialRunResult empty = Run("", "2");
    EXPECT_FALSE(empty.ran);
    ASSERT_EQ(feedback.refusals.size(), 1u);
    EXPECT_EQ(feedback.refusals[0].field, BatchField::Serial);
}

// Another run holding the lock for the whole wait refuses this one before anything
// changes: no rows, no field, no file, never the same serials twice.
TEST_F(SerialRowsTest, ALockHeldTooLongRefusesTheRunAndChangesNothing)
{
    // The other lock lives in an inner scope while Run waits 50 ms for it. Its destruction at the
    // closing brace releases it before the retry. The retry steps 40 by three rows, so code.txt
    // then reads 43.
    home.write(QStringLiteral("code.txt"), "40");
    inputs.continueKeptSequence = true;
    inputs.serialLockWait = std::chrono::milliseconds(50);
    SerialRunResult result;
    {
        const SerialNumberLock other(inputs.serialNumberFile);
        ASSERT_EQ(other.state(), SerialNumberLock::State::Held);
        result = Run("40", "3");
    }
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(result.serialLock, SerialNumberLock::State::TimedOut);
    ASSERT_EQ(feedback.refusals.size(), 1u);
    EXPECT_EQ(feedback.refusals[0].message, QStringLiteral("抱歉~ 流水号正被其他程序使用,请稍候重试!"));
    EXPECT_EQ(feedback.refusals[0].field, std::nullopt);
    EXPECT_TRUE(feedback.serialWrites.empty());
    EXPECT_TRUE(feedback.busyChanges.empty());
    EXPECT_EQ(tables.data->GetRowCount(), 1);
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("40"));

    // Let go, the same run goes through.
    feedback = {};
    result = Run("40", "3");
    EXPECT_TRUE(result.ran);
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("43"));
}

// A symbolic link planted at code.txt.lock must make the lock Refused. Nothing changes, and the
// link's target keeps its contents.
TEST_F(SerialRowsTest, APlantedLockNameRefusesTheRunAndChangesNothing)
{
    home.write(QStringLiteral("code.txt"), "40");
    home.write(QStringLiteral("elsewhere"), "keep");
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("elsewhere")), home.file(QStringLiteral("code.txt.lock"))));
    const SerialRunResult result = Run("40", "3");
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(result.serialLock, SerialNumberLock::State::Refused);
    ASSERT_EQ(feedback.refusals.size(), 1u);
    EXPECT_EQ(feedback.refusals[0].message, QStringLiteral("抱歉~ 流水号保存失败!"));
    EXPECT_EQ(tables.data->GetRowCount(), 1);
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("40"));
    EXPECT_EQ(home.read(QStringLiteral("elsewhere")), QByteArray("keep"));
}

} // namespace
