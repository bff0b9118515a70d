#include "fileio/ReplacingFile.h"
#include "fileio/FileReplacing.h"
#include "fileio/SpoolFile.h"
#include "fileio/TemporaryNames.h"

#include "SmallDisk.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList EverythingIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray Bytes(qsizetype size, char fill) { return QByteArray(size, fill); }

// Runs `child` in a forked copy of this process and answers how it ended.
int InChild(const std::function<void()>& child)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(ReplacingFile, ALinkAtTheNameIsReplacedAndItsTargetLeftAlone)
{
    TempHome home;
    ASSERT_TRUE(home.write(QStringLiteral("precious"), "keep me"));
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("precious")), home.file(QStringLiteral("out.TXM"))));
    // A dangling link is no different: nothing is created at its target.
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("nowhere")), home.file(QStringLiteral("code.txt"))));

    ASSERT_TRUE(WriteFileReplacing(home.file(QStringLiteral("out.TXM")), QByteArrayView("new")));
    ASSERT_TRUE(WriteFileReplacing(home.file(QStringLiteral("code.txt")), QByteArrayView("7")));

    EXPECT_EQ(home.read(QStringLiteral("precious")), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(home.file(QStringLiteral("out.TXM"))).isSymLink());
    EXPECT_EQ(home.read(QStringLiteral("out.TXM")), QByteArray("new"));
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("7"));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("nowhere"))));
}

TEST(ReplacingFile, FoldersDevicesFifosAndSocketsAreRefusedAndLeftAsTheyWere)
{
    TempHome home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder")));
    const QByteArray fifo = QFile::encodeName(home.file(QStringLiteral("fifo")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    std::vector<Case> cases = {{"folder", "it is a folder"}, {"fifo", "it is a FIFO, not a file"}};
    // A device node of our own, the same as /dev/null, in the test's own folder.
    const QByteArray device = QFile::encodeName(home.file(QStringLiteral("null")));
    if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back({"null", "it is a device, not a file"});
    else
        std::cout << "[ note ] no device node without root; devices not tried\n";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.file(QString::fromLatin1(c.name));
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
        QString error;
        EXPECT_FALSE(WriteFileReplacing(path, QByteArrayView("bytes"), &error));
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(EverythingIn(home.path()).size(), qsizetype(cases.size()));
}

TEST(ReplacingFile, AReplacedFileKeepsItsPermissions)
{
    TempHome home;
    ASSERT_TRUE(home.write(QStringLiteral("private.TMD"), "old"));
    const QString path = home.file(QStringLiteral("private.TMD"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(WriteFileReplacing(path, QByteArrayView("new")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The disk runs full at every point of a write: before it starts, in its middle, at its
// last block, and with room to spare. Either the new file is there whole, or the old one
// is, byte for byte, and the failure was reported with the system's reason.
TEST(ReplacingFile, AFullDiskNeverLeavesAHalfWrittenFile)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString path = disk.file(QStringLiteral("sheet.TXM"));
    const QByteArray old = Bytes(20000, 'o');
    const QByteArray fresh = Bytes(100000, 'n');
    for (const qint64 free : {qint64(0), qint64(4096), qint64(40960), qint64(98304), qint64(102400), qint64(204800)}) {
        SCOPED_TRACE(free);
        disk.Empty();
        ASSERT_TRUE(WriteFileReplacing(path, old));
        ASSERT_TRUE(disk.LeaveFree(free));
        QString error;
        const bool written = WriteFileReplacing(
            path,
            [&fresh](QIODevice& file) {
                // In pieces, as the table writer does.
                for (qsizetype at = 0; at < fresh.size(); at += 7000)
                    if (file.write(fresh.mid(at, 7000)) < 0)
                        return false;
                return true;
            },
            &error);
        QFile result(path);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        const QByteArray now = result.readAll();
        if (written) {
            EXPECT_EQ(now, fresh);
        } else {
            EXPECT_EQ(now, old);
            EXPECT_EQ(error, QStringLiteral("No space left on device"));
        }
        EXPECT_EQ(free >= 102400, written);
        EXPECT_EQ(EverythingIn(disk.path()).size(), 2) << EverythingIn(disk.path()).join(u' ').toStdString();
    }
}

TEST(ReplacingFile, AKilledWriteLeavesNothingBehind)
{
    TempHome home;
    ASSERT_TRUE(home.write(QStringLiteral("code.txt"), "41"));
    const int status = InChild([&home] {
        ReplacingFile file(home.file(QStringLiteral("code.txt")));
        if (file.Open()) {
            file.device().write("half");
            file.device().waitForBytesWritten(0);
        }
        ::raise(SIGKILL);
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(EverythingIn(home.path()), QStringList{QStringLiteral("code.txt")});
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("41"));
}

// Where a temporary file needs a name (a file system without unnamed files, or the moment
// before the rename), an interrupt removes it and a later run removes what a kill left.
TEST(ReplacingFile, NamedTemporariesGoWithAnInterruptOrTheNextRun)
{
    TempHome home;
    const QByteArray name = TemporaryNames::NameFor("sheet.pdf");
    EXPECT_TRUE(name.startsWith(".vennory-partial-"));
    EXPECT_TRUE(name.endsWith("-sheet.pdf"));
    EXPECT_FALSE(TemporaryNames::IsLeftover(name)); // this run is alive
    EXPECT_LE(TemporaryNames::NameFor(QByteArray(300, 'x')).size(), 255);

    const int status = InChild([&home, &name] {
        RemoveTemporaryFilesOnInterrupt();
        QFile file(home.file(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly))
            ::_exit(3);
        TemporaryNames::Slot slot = TemporaryNames::Register(home.path(), name);
        ::raise(SIGTERM);
        ::_exit(4); // not reached: the signal still ends the process
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(EverythingIn(home.path()), QStringList());

    // A run killed without a chance to clean up: its process is gone.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    QByteArray leftover = TemporaryNames::NameFor("code.txt");
    leftover.replace("-" + QByteArray::number(::getpid()) + "-", "-" + QByteArray::number(ended) + "-");
    ASSERT_TRUE(home.write(QString::fromLatin1(leftover), "partial"));
    ASSERT_TRUE(home.write(QString::fromLatin1(name), "a live run's")); // ours: kept
    EXPECT_TRUE(TemporaryNames::IsLeftover(leftover));
    ASSERT_TRUE(WriteFileReplacing(home.file(QStringLiteral("code.txt")), QByteArrayView("42")));
    EXPECT_EQ(EverythingIn(home.path()), (QStringList{QString::fromLatin1(name), QStringLiteral("code.txt")}));
}

TEST(ReplacingFile, ABatchIsSyncedOnceAndAFileNotCommittedIsDiscarded)
{
    TempHome home;
    BatchSync batch(home.path());
    for (const char* name : {"1.jpg", "2.jpg"})
        ASSERT_TRUE(WriteFileReplacing(home.file(QString::fromLatin1(name)), QByteArrayView("BM"), nullptr,
                                       ReplacingFile::Durability::SyncedLater));
    {
        ReplacingFile abandoned(home.file(QStringLiteral("3.jpg")), ReplacingFile::Durability::SyncedLater);
        ASSERT_TRUE(abandoned.Open());
        abandoned.device().write("BM");
    }
    EXPECT_TRUE(batch.Sync());
    EXPECT_EQ(EverythingIn(home.path()), (QStringList{QStringLiteral("1.jpg"), QStringLiteral("2.jpg")}));

    QString error;
    BatchSync missing(home.file(QStringLiteral("no such folder")));
    EXPECT_FALSE(missing.Sync(&error));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}

// A batch's files are made relative to the folder the batch opened. A new name is taken by a
// link, which never replaces anything: whatever took the name between Open and Commit is
// then treated as if it had been there all along (a file or a link replaced, never
// followed; a folder or device refused), and nothing is left beside it.
TEST(ReplacingFile, ANameTakenWhileTheFileWasWrittenIsReplacedOrRefusedAsBefore)
{
    TempHome home;
    ASSERT_TRUE(home.write(QStringLiteral("precious"), "keep me"));
    BatchSync batch(home.path());
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> takeName; // nothing: the name stays free
        bool written;
        const char* reason;
    };
    const Case cases[] = {
        {"free.jpg", nullptr, true, ""},
        {"file.jpg", [](const QString& path) { return QFile(path).open(QIODevice::WriteOnly); }, true, ""},
        {"link.jpg", [&home](const QString& path) { return QFile::link(home.file(QStringLiteral("precious")), path); },
         true, ""},
        {"folder.jpg", [](const QString& path) { return QDir().mkdir(path); }, false, "it is a folder"},
        {"fifo.jpg", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         false, "it is a FIFO, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        ReplacingFile file(batch, name);
        EXPECT_EQ(file.path(), home.file(name));
        ASSERT_TRUE(file.Open());
        ASSERT_EQ(file.device().write("new"), 3);
        if (c.takeName) {
            ASSERT_TRUE(c.takeName(home.file(name)));
        }
        EXPECT_EQ(file.Commit(), c.written);
        EXPECT_EQ(file.errorString(), QString::fromLatin1(c.reason));
        const QFileInfo result(home.file(name));
        if (c.written) {
            EXPECT_FALSE(result.isSymLink());
            EXPECT_EQ(home.read(name), QByteArray("new"));
        } else {
            EXPECT_FALSE(result.isFile());
        }
    }
    EXPECT_EQ(home.read(QStringLiteral("precious")), QByteArray("keep me"));
    EXPECT_TRUE(batch.Sync());
    EXPECT_EQ(EverythingIn(home.path()).size(), qsizetype(std::size(cases)) + 1) << "no temporary file is left";
}

// A print job's pages wait in a file that has no name: the folder never shows it, the bytes
// read back whole, and a full disk is reported rather than sent on half-written.
TEST(SpoolFile, HoldsItsBytesWithoutANameAndReportsAFullDisk)
{
    TempHome home;
    {
        SpoolFile spool;
        ASSERT_TRUE(spool.Open(home.path()));
        const QByteArray bytes = Bytes(300000, 'p');
        ASSERT_EQ(spool.device().write(bytes), bytes.size());
        ASSERT_TRUE(spool.Finish());
        EXPECT_EQ(EverythingIn(home.path()), QStringList());
        QByteArray back(bytes.size(), '\0');
        EXPECT_EQ(::pread(spool.fd(), back.data(), size_t(back.size()), 0), bytes.size());
        EXPECT_EQ(back, bytes);
    }

    SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    SpoolFile spool;
    ASSERT_TRUE(spool.Open(disk.path()));
    spool.device().write(Bytes(400000, 'p'));
    EXPECT_FALSE(spool.Finish());
    EXPECT_EQ(spool.errorString(), QStringLiteral("No space left on device"));
}

} // namespace
