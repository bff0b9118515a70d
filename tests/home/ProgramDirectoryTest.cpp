#include "home/ProgramDirectory.h"
#include "home/SerialNumberFile.h"

#include "TempHome.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(ProgramDirectory, OptionWinsOverVariableOverExecutableFolder)
{
    EXPECT_EQ(ProgramDirectory::Choose("/opt/a", "/opt/b", "/opt/c").path(), "/opt/a");
    EXPECT_EQ(ProgramDirectory::Choose("", "/opt/b", "/opt/c").path(), "/opt/b");
    EXPECT_EQ(ProgramDirectory::Choose("", "", "/opt/c").path(), "/opt/c");
}

TEST(ProgramDirectory, NamesItsFilesWithoutDoubledSeparators)
{
    const ProgramDirectory home("/srv/vennory/");
    EXPECT_EQ(home.path(), "/srv/vennory");
    EXPECT_EQ(home.SerialNumberFile(), "/srv/vennory/code.txt");
    EXPECT_EQ(home.ExportFolder(), "/srv/vennory/barcode");
    EXPECT_EQ(home.HelpPage(), "/srv/vennory/Help/Help.htm");
    EXPECT_EQ(ProgramDirectory("/").File("code.txt"), "/code.txt");
}

TEST(ProgramDirectory, RelativeFoldersBecomeAbsolute)
{
    const ProgramDirectory home("some/where/..");
    EXPECT_EQ(home.path(), QDir::cleanPath(QDir::currentPath() + "/some"));
}

TEST(ProgramDirectory, ExistsOnlyForAFolder)
{
    TempHome home;
    ASSERT_TRUE(home.write("code.txt", "1"));
    EXPECT_TRUE(ProgramDirectory(home.path()).Exists());
    EXPECT_FALSE(ProgramDirectory(home.file("code.txt")).Exists());
    EXPECT_FALSE(ProgramDirectory(home.file("missing")).Exists());
}

struct SerialFileCase {
    const char* label;
    QByteArray bytes;
    QByteArray text;
};

TEST(SerialNumberFile, TextEndsAtTheFirstZeroByte)
{
    const SerialFileCase cases[] = {
        {"plain", "123", "123"},
        {"empty", "", ""},
        {"zero inside", QByteArray("12\0" "34", 5), "12"},
        {"zero first", QByteArray("\0" "9", 2), ""},
        {"GBK kept as bytes", "\xD6\xD0" "7", "\xD6\xD0" "7"},
        {"line break kept", "5\r\n", "5\r\n"},
    };
    for (const SerialFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempHome home;
        ASSERT_TRUE(home.write("code.txt", c.bytes));
        EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")), c.text);
    }
}

TEST(SerialNumberFile, MissingOrUnreadableGivesTheEmptyText)
{
    TempHome home;
    EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")), QByteArray());
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir(home.path()).mkdir("code.txt"));
    EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")), QByteArray());
}

TEST(SerialNumberFile, AnOversizedFileIsReadOnlyInPart)
{
    TempHome home;
    ASSERT_TRUE(home.write("code.txt", QByteArray(kSerialNumberFileReadLimit + 100, '7')));
    EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")).size(), kSerialNumberFileReadLimit);
}

} // namespace
