/*
 * Tests how the program picks and uses its data folder and how it reads code.txt.
 * ProgramDirectory::Choose takes candidates in the order option, environment variable, executable
 * folder and per-user folder, with a predicate deciding writability. The chosen folder names
 * code.txt, the export folder and the help page. The serial-number helpers read code.txt as raw
 * bytes. TempHome gives each test real folders, while Writable and ReadOnly fix the writability
 * answer so the choice can be tested without changing permissions.
 */
#include "home/ProgramDirectory.h"
#include "home/SerialNumberFile.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

bool Writable(const QString&) { return true; }
bool ReadOnly(const QString&) { return false; }

// The candidates are brace-listed as option, variable, executable folder, per-user folder; an
// empty string means that source gave nothing.
struct ChoiceCase {
    const char* label;
    ProgramDirectory::Candidates candidates;
    bool (*isWritable)(const QString&);
    const char* chosen;
};

TEST(ProgramDirectory, OptionThenVariableThenWritableExecutableFolderThenPerUserFolder)
{
    // An option or variable wins even under ReadOnly; the executable folder is taken only when
    // writable, and otherwise the per-user folder is.
    const ChoiceCase cases[] = {
        {"option wins", {"/opt/a", "/opt/b", "/srv/c", "/srv/user"}, Writable, "/opt/a"},
        {"option wins over a read-only install", {"/opt/a", "", "/usr/bin", "/srv/user"}, ReadOnly, "/opt/a"},
        {"variable next", {"", "/opt/b", "/srv/c", "/srv/user"}, ReadOnly, "/opt/b"},
        {"a portable copy keeps its files", {"", "", "/srv/c", "/srv/user"}, Writable, "/srv/c"},
        {"an installed copy uses the operator's folder", {"", "", "/usr/bin", "/srv/user"}, ReadOnly, "/srv/user"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ProgramDirectory::Choose(c.candidates, c.isWritable).path(), c.chosen);
    }
}

// The superuser may write every folder, so writable cannot tell an installed copy from a
// portable one; where it sits does.
TEST(ProgramDirectory, ASystemFolderIsNeverTheProgramDirectory)
{
    struct Case {
        const char* executableFolder;
        bool system;
    };
    // Paths are judged cleaned and by whole components: /usr/local/bin/../../bin cleans to /bin
    // and counts, /usr/../home/... cleans out of /usr, and /usrlocal and /optical merely share
    // letters with /usr and /opt. The root folder itself does not count.
    const Case cases[] = {
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/usr/sbin", true},
        {"/usr/lib/vennory", true},
        {"/usr", true},
        {"/opt/vennory/bin", true},
        {"/opt", true},
        {"/bin", true},
        {"/sbin", true},
        {"/usr/local/bin/../../bin", true},
        {"/usr/../home/me/vennory", false},
        {"/usrlocal/bin", false},
        {"/optical", false},
        {"/home/me/vennory", false},
        {"/home/me/src/vennory/build/bin", false},
        {"/srv/vennory", false},
        {"/root/build", false},
        {"/", false},
    };
    // The expected paths go through cleanPath because Choose returns cleaned paths.
    const TempHome user;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableFolder);
        EXPECT_EQ(ProgramDirectory::IsSystemFolder(c.executableFolder), c.system);
        // Writable as for root: a system folder still gives way to the operator's folder.
        EXPECT_EQ(ProgramDirectory::Choose({"", "", c.executableFolder, user.path()}, Writable).path(),
                  c.system ? user.path() : QDir::cleanPath(c.executableFolder));
        // --home and VENNORY_HOME may still name one.
        EXPECT_EQ(ProgramDirectory::Choose({c.executableFolder, "", "", user.path()}, Writable).path(),
                  QDir::cleanPath(c.executableFolder));
        EXPECT_EQ(ProgramDirectory::Choose({"", c.executableFolder, "", user.path()}, Writable).path(),
                  QDir::cleanPath(c.executableFolder));
    }
}

TEST(ProgramDirectory, PerUserFolderIsCreatedWhenChosenAndOnlyThen)
{
    TempHome root;
    const QString executable = root.file("bin");
    ASSERT_TRUE(QDir(root.path()).mkdir("bin"));
    const QString perUser = root.file("data/vennory");

    // With no predicate given, the freshly made bin folder is chosen, and the per-user folder must
    // not be created as a side effect.
    EXPECT_EQ(ProgramDirectory::Choose({"", "", executable, perUser}).path(), executable);
    EXPECT_FALSE(QFileInfo::exists(perUser)) << "a writable executable folder needs no other";
    // --home is taken even for a folder that does not exist yet, and the per-user folder stays
    // uncreated.
    EXPECT_EQ(ProgramDirectory::Choose({root.file("elsewhere"), "", executable, perUser}, ReadOnly).path(),
              root.file("elsewhere"));
    EXPECT_FALSE(QFileInfo::exists(perUser)) << "--home needs no other";

    // Only once it is the choice is the per-user folder created, both levels of its path, so
    // code.txt can be written in it at once.
    const ProgramDirectory chosen = ProgramDirectory::Choose({"", "", executable, perUser}, ReadOnly);
    EXPECT_EQ(chosen.path(), perUser);
    EXPECT_TRUE(chosen.Exists());
    EXPECT_TRUE(WriteSerialNumberFile(chosen.SerialNumberFile(), "42"));
    // Chosen again, the folder and what it holds stay.
    EXPECT_EQ(
        ReadSerialNumberFile(ProgramDirectory::Choose({"", "", executable, perUser}, ReadOnly).SerialNumberFile()),
        "42");
}

TEST(ProgramDirectory, PerUserFolderFollowsXdgDataHome)
{
    // XDG_DATA_HOME comes first with any trailing slash dropped; empty or relative falls back to
    // HOME/.local/share, with the program's folder name appended either way.
    EXPECT_EQ(ProgramDirectory::PerUserFolder("/data/me", "/home/me"), "/data/me/vennory");
    EXPECT_EQ(ProgramDirectory::PerUserFolder("/data/me/", "/home/me"), "/data/me/vennory");
    EXPECT_EQ(ProgramDirectory::PerUserFolder("", "/home/me"), "/home/me/.local/share/vennory");
    // Relative paths in XDG variables are invalid and ignored.
    EXPECT_EQ(ProgramDirectory::PerUserFolder("data", "/home/me"), "/home/me/.local/share/vennory");
}

TEST(ProgramDirectory, WritableMeansAFolderWeMayWrite)
{
    TempHome home;
    ASSERT_TRUE(home.write("code.txt", "1"));
    // Only an existing folder counts: a regular file and a missing path are both reported not
    // writable.
    EXPECT_TRUE(ProgramDirectory::FolderIsWritable(home.path()));
    EXPECT_FALSE(ProgramDirectory::FolderIsWritable(home.file("code.txt")));
    EXPECT_FALSE(ProgramDirectory::FolderIsWritable(home.file("missing")));
    ASSERT_TRUE(QDir(home.path()).mkdir("locked"));
    // Owner and others may read and enter, but nobody may write.
    QFile::setPermissions(home.file("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The superuser may write anywhere, and so the folder is writable for it.
    if (geteuid() != 0) {
        EXPECT_FALSE(ProgramDirectory::FolderIsWritable(home.file("locked")));
    }
    QFile::setPermissions(home.file("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An installed copy: PREFIX/bin/vennory and PREFIX/share/vennory/Help/Help.htm.
TEST(ProgramDirectory, HelpComesFromTheProgramDirectoryElseFromTheInstalledCopy)
{
    TempHome prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/vennory/Help"));
    ASSERT_TRUE(prefix.write("share/vennory/Help/Help.htm", "<html>installed</html>"));
    const QString installed = prefix.file("share/vennory/Help/Help.htm");
    // Found from the executable folder: its parent's share folder holds the installed help.
    EXPECT_EQ(ProgramDirectory::InstalledHelpPage(prefix.file("bin")), installed);

    TempHome empty;
    // An empty program directory, from the option or from the variable, falls back to the
    // installed page beside the executable folder.
    const ProgramDirectory withHome = ProgramDirectory::Choose({empty.path(), "", prefix.file("bin"), ""});
    EXPECT_EQ(withHome.HelpPage(), installed) << "--home EMPTYDIR still finds the installed help";
    EXPECT_EQ(ProgramDirectory::Choose({"", empty.path(), prefix.file("bin"), ""}).HelpPage(), installed);

    ASSERT_TRUE(QDir(empty.path()).mkpath("Help"));
    ASSERT_TRUE(empty.write("Help/Help.htm", "<html>own</html>"));
    // withHome is the same object as before; HelpPage looks at the files on each call, so the page
    // written since now wins.
    EXPECT_EQ(withHome.HelpPage(), empty.file("Help/Help.htm")) << "the program directory's own page wins";

    // Nothing installed: the missing page is named where the program directory keeps it.
    TempHome bare;
    // bare/bin does not exist, so no installed page is found and the path inside the program
    // directory comes back although nothing is there.
    EXPECT_EQ(ProgramDirectory::Choose({bare.path(), "", bare.file("bin"), ""}).HelpPage(), bare.file("Help/Help.htm"));
}

TEST(ProgramDirectory, NamesItsFilesWithoutDoubledSeparators)
{
    // The trailing separator is dropped on construction, so every joined name has a single slash,
    // and the root folder joins to /code.txt rather than //code.txt.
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
    // Relative input is resolved against the current directory and cleaned, so some/where/..
    // becomes the current directory plus /some.
    EXPECT_EQ(home.path(), QDir::cleanPath(QDir::currentPath() + "/some"));
}

TEST(ProgramDirectory, ExistsOnlyForAFolder)
{
    TempHome home;
    ASSERT_TRUE(home.write("code.txt", "1"));
    // Exists means an existing folder: a file at the path or nothing at all both give false.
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
    // Bytes come back undecoded up to the first zero: 12, zero, 34 gives 12; a leading zero gives
    // empty; non-ASCII bytes and a trailing CR LF are kept. The literals are split so the zero
    // escape is not read together with the digits after it, and the explicit length keeps the
    // bytes past the zero.
    const SerialFileCase cases[] = {
        {"plain", "123", "123"},
        {"empty", "", ""},
        {"zero inside",
         QByteArray("12\0"
                    "34",
                    5),
         "12"},
        {"zero first",
         QByteArray("\0"
                    "9",
                    2),
         ""},
        {"GBK kept as bytes",
         "\xD6\xD0"
         "7",
         "\xD6\xD0"
         "7"},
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
    // A missing file gives an empty QByteArray, not an error.
    EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")), QByteArray());
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir(home.path()).mkdir("code.txt"));
    EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")), QByteArray());
}

TEST(SerialNumberFile, AnOversizedFileIsReadOnlyInPart)
{
    TempHome home;
    // A file 100 bytes past the limit yields exactly kSerialNumberFileReadLimit bytes, so the read
    // is capped, not refused.
    ASSERT_TRUE(home.write("code.txt", QByteArray(kSerialNumberFileReadLimit + 100, '7')));
    EXPECT_EQ(ReadSerialNumberFile(home.file("code.txt")).size(), kSerialNumberFileReadLimit);
}

} // namespace
