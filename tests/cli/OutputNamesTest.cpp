#include "CliRun.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Every file a run writes, with a link planted at its name that points at a file
// somebody cares about: the run replaces each link with its own file and the files the
// links pointed at keep their bytes.
TEST(OutputNames, ALinkAtAnyOutputNameIsReplacedNeverFollowed)
{
    TempHome home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("h/barcode")));
    const QStringList outputs = {"d.TMD", "s.TXM", "h/code.txt", "h/barcode/1.jpg", "pictures/0_0.bmp"};
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("pictures")));
    for (const QString& output : outputs) {
        const QString victim = home.file(QStringLiteral("victim-") + QFileInfo(output).fileName());
        ASSERT_TRUE(home.write(QFileInfo(victim).fileName(), "precious"));
        ASSERT_TRUE(QFile::link(victim, home.file(output))) << output.toStdString();
    }
    // code.txt's link points at a serial: the run continues from it and writes its own file.
    ASSERT_TRUE(home.write(QStringLiteral("victim-code.txt"), "5"));

    const CliRun sheet = RunCli({"sheet", "--count", "2", "--copies", "1", "--tmd", home.file("d"), "--txm",
                                 home.file("s"), "--export", "--home", home.file("h")});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    const CliRun dump = RunCli({"dump", home.file("s.TXM"), "--pictures", home.file("pictures")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;

    for (const QString& output : outputs) {
        SCOPED_TRACE(output.toStdString());
        const QFileInfo info(home.file(output));
        EXPECT_FALSE(info.isSymLink());
        EXPECT_TRUE(info.isFile());
        EXPECT_GT(info.size(), 0);
        const QString victim = QStringLiteral("victim-") + info.fileName();
        EXPECT_EQ(home.read(victim), victim == u"victim-code.txt" ? QByteArray("5") : QByteArray("precious"));
    }
    EXPECT_EQ(home.read(QStringLiteral("h/code.txt")), QByteArray("7"));
}

// A FIFO or a device node at an output name is refused with the reason, and stays what
// it was: run as root, the program must not replace /dev/null.
TEST(OutputNames, AFifoOrADeviceAtAnOutputNameIsRefused)
{
    TempHome home;
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.file("d.TMD")).constData(), 0600), 0);
    const bool device = ::mknod(QFile::encodeName(home.file("s.TXM")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    const CliRun run = RunCli({"sheet", "--serial", "1", "--tmd", home.file("d"), "--txm", home.file("s")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("d.TMD: it is a FIFO, not a file"), std::string::npos) << run.err;
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(home.file("d.TMD")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    if (device) {
        EXPECT_NE(run.err.find("s.TXM: it is a device, not a file"), std::string::npos) << run.err;
        ASSERT_EQ(::lstat(QFile::encodeName(home.file("s.TXM")).constData(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

} // namespace
