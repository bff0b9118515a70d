#include "batch/LabelExport.h"
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"

#include "CliFiles.h"
#include "CliRun.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The operator's serial run on a disk that runs full at every point of it: before
// "code.txt", inside the data table, inside the exported labels. Whatever the room, every
// file is either the old one, byte for byte, or the whole new one; "code.txt" always holds
// a serial; and a run that could not write everything says so with the system's reason.
TEST(FullDisk, ASerialRunEitherWritesEverythingOrSaysWhatItCouldNot)
{
    SmallDisk disk(2 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString home = disk.file(QStringLiteral("home"));
    const QString codeFile = home + QStringLiteral("/code.txt");
    const QString dataFile = disk.file(QStringLiteral("d.TMD"));
    const QStringList run = {"sheet", "--count", "3", "--copies", "2", "--tmd", dataFile, "--export", "--home", home};

    // What a run with room to spare writes, to compare with.
    ASSERT_TRUE(QDir().mkpath(home));
    {
        QFile serial(codeFile);
        ASSERT_TRUE(serial.open(QIODevice::WriteOnly) && serial.write("100") == 3);
    }
    ASSERT_EQ(RunCli(run).exitCode, 0);
    const QByteArray newLabel = ReadAll(ExportedLabelPath(home + QStringLiteral("/barcode"), 1));
    ASSERT_GT(newLabel.size(), 10000);
    const qint64 labelSize = newLabel.size();

    for (const qint64 free : {qint64(0), qint64(4096), qint64(8192), qint64(65536), labelSize, 2 * labelSize,
                              5 * labelSize, 8 * labelSize}) {
        SCOPED_TRACE(free);
        // The files of an earlier run: serial 100, one row, one label "OLD".
        disk.Empty();
        QDir(home + QStringLiteral("/barcode")).removeRecursively();
        QFile::remove(dataFile);
        ASSERT_EQ(RunCli({"sheet", "--serial", "7", "--count", "1", "--copies", "6", "--tmd", dataFile, "--export",
                          "--home", home})
                      .exitCode,
                  0);
        {
            QFile serial(codeFile);
            ASSERT_TRUE(serial.open(QIODevice::WriteOnly | QIODevice::Truncate) && serial.write("100") == 3);
        }
        const QByteArray oldData = ReadAll(dataFile);
        const QByteArray oldLabel = ReadAll(ExportedLabelPath(home + QStringLiteral("/barcode"), 1));
        ASSERT_TRUE(disk.LeaveFree(free));

        const CliRun full = RunCli(run);

        const QByteArray serial = ReadAll(codeFile);
        EXPECT_TRUE(serial == "100" || serial == "103") << serial.toStdString();
        const QByteArray data = ReadAll(dataFile);
        EXPECT_TRUE(data == oldData || SavedDataRows(dataFile).size() == 3);
        bool everythingNew = serial == "103" && data != oldData;
        for (int number = 1; number <= 6; ++number) {
            const QByteArray label = ReadAll(ExportedLabelPath(home + QStringLiteral("/barcode"), number));
            EXPECT_TRUE(label == oldLabel || label.size() == labelSize) << number;
            everythingNew = everythingNew && label != oldLabel;
        }
        if (full.exitCode == 0) {
            EXPECT_TRUE(everythingNew);
        } else {
            EXPECT_EQ(full.exitCode, 1);
            EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
            if (serial == "100")
                EXPECT_NE(full.err.find("code.txt: No space left on device"), std::string::npos) << full.err;
        }
        // Nothing half-written or temporary is left anywhere.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) // d.TMD and the filler
            << QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
        EXPECT_EQ(QDir(home + QStringLiteral("/barcode")).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }
}

} // namespace
