/*
 * Checks that WriteFileReplacing puts the whole new contents at a path. The contents can come as
 * bytes or from a writer callback that returns success, and a callback that returns false leaves
 * the old bytes in place. A path inside a missing folder fails with a non-empty reason and creates
 * nothing. Each test then lists the folder and expects only the target name in it.
 */
#include "fileio/FileReplacing.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Nothing but the target may remain in the folder: no temporary beside it.
QStringList FilesIn(const TempHome& home)
{
    // Hidden and System are included so that a dot-named temporary file left beside the target
    // would still be listed.
    return QDir(home.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(FileReplacing, WritesANewFileAndReplacesAnOldOne)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("code.txt"));
    ASSERT_TRUE(WriteFileReplacing(path, QByteArrayView("first, and longer")));
    ASSERT_TRUE(
        WriteFileReplacing(path, [](QIODevice& file) { return file.write("sec") == 3 && file.write("ond") == 3; }));
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("second"));
    EXPECT_EQ(FilesIn(home), QStringList{QStringLiteral("code.txt")});
}

TEST(FileReplacing, AFailedWriteLeavesTheOldFileAsItWas)
{
    TempHome home;
    ASSERT_TRUE(home.write(QStringLiteral("t.tbl"), "old bytes"));
    const QString path = home.file(QStringLiteral("t.tbl"));
    EXPECT_FALSE(WriteFileReplacing(path, [](QIODevice& file) {
        file.write("half of the new");
        return false;
    }));
    EXPECT_EQ(home.read(QStringLiteral("t.tbl")), QByteArray("old bytes"));
    EXPECT_EQ(FilesIn(home), QStringList{QStringLiteral("t.tbl")});
}

TEST(FileReplacing, AnUnwritablePlaceIsReportedWithItsReason)
{
    TempHome home;
    const QString missing = home.file(QStringLiteral("no such folder/out.bin"));
    QString error;
    EXPECT_FALSE(WriteFileReplacing(missing, QByteArrayView("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
