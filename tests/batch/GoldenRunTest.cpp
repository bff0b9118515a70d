#include "batch/LabelSession.h"

#include "BatchFixture.h"
#include "TempHome.h"
#include "table/file/TableFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The files a mixed label run leaves behind (the data table, the sheet and the exported
// labels), compared byte for byte with the ones an earlier build wrote. Whatever the run
// keeps inside may change; what the operator gets from it may not.
//
// To write the fixture anew (only when the output is meant to change), run the test with
// VENNORY_WRITE_GOLDEN=1. Files are kept zlib-compressed: the label past the width clamp
// alone is several megabytes of repeated bitmap rows.

namespace {

const QString kGoldenDir = QStringLiteral(VENNORY_GOLDEN_DIR);

bool Rewriting() { return qEnvironmentVariableIsSet("VENNORY_WRITE_GOLDEN"); }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Compares one output file with its golden twin, or makes it the golden twin.
void CheckGolden(const QString& made, const QString& name)
{
    const QByteArray bytes = ReadAll(made);
    ASSERT_FALSE(bytes.isEmpty()) << name.toStdString() << " was not written";
    const QString golden = kGoldenDir + QLatin1Char('/') + name + QStringLiteral(".z");
    if (Rewriting()) {
        WriteAll(golden, qCompress(bytes, 9));
        return;
    }
    const QByteArray expected = qUncompress(ReadAll(golden));
    ASSERT_FALSE(expected.isEmpty()) << "no golden file " << golden.toStdString();
    EXPECT_EQ(bytes.size(), expected.size()) << name.toStdString();
    EXPECT_TRUE(bytes == expected) << name.toStdString() << " differs from the golden file";
}

// Short and long texts, copies 0, 1 and 4, two-byte characters and one text whose label
// is wider than a canvas may grow, in three columns so that the last sheet row is partial.
std::vector<std::pair<GbkText, GbkText>> MixedRun()
{
    return {
        {"1", "4"},
        {"SN2026-100001", "1"},
        {"NOT-PRINTED", "0"},
        {"\xD6\xD0\xCE\xC4-42", "4"}, // 中文-42
        {GbkText(1500, 'W'), "1"},    // past the width clamp
        {"A B.C$/+%", "1"},
        {"SN2026-100002", "4"},
    };
}

TEST(GoldenRun, SavedAndExportedFilesMatchTheFixture)
{
    LabelSession session;
    session.InitDataTable();
    for (const auto& [text, copies] : MixedRun()) {
        CGridCtrl& data = session.dataTable();
        const int row = data.GetRowCount();
        InsertRow(data, std::nullopt, row);
        SetCellValue(data, row, DataColumn::Text, CellValueKind::Text, text);
        SetCellValue(data, row, DataColumn::Copies, CellValueKind::Text, copies);
    }
    RecordingFeedback feedback;
    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("3"), feedback));
    ASSERT_EQ(session.labelImages().size(), 15);

    TempHome home;
    ASSERT_TRUE(SaveTableFile(session.dataTable(), home.file(QStringLiteral("run.TMD"))));
    ASSERT_TRUE(SaveTableFile(session.layoutTable(), home.file(QStringLiteral("run.TXM"))));
    const LabelExportOutcome exported = session.ExportLabelImages(home.file(QStringLiteral("barcode")));
    ASSERT_EQ(exported.written, 15);

    if (Rewriting())
        QDir().mkpath(kGoldenDir);
    CheckGolden(home.file(QStringLiteral("run.TMD")), QStringLiteral("run.TMD"));
    CheckGolden(home.file(QStringLiteral("run.TXM")), QStringLiteral("run.TXM"));
    for (int i = 1; i <= 15; ++i)
        CheckGolden(home.file(QStringLiteral("barcode/%1.jpg").arg(i)), QStringLiteral("%1.jpg").arg(i));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("barcode/16.jpg"))));
}

} // namespace
