/*
 * Checks SerialNumberLock, which guards code.txt with an exclusive flock on a separate
 * code.txt.lock beside it for as long as the object lives. The constructor waits up to a given
 * timeout and ends Held, TimedOut, Refused or Unwritable. The tests expect MayProceed true for
 * Held and Unwritable and false for TimedOut and Refused. ForeignLock takes the same lock through
 * its own descriptor, acting as another process.
 */
#include "home/SerialNumberLock.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using State = SerialNumberLock::State;

// An flock taken the way another process would: its own open file description.
class ForeignLock {
public:
    // Opening afresh gives a separate open file description, and flock locks conflict between
    // descriptions even within one process, so this behaves like another run.
    explicit ForeignLock(const QString& file)
        : descriptor_(open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        // Non-blocking: held() reports at once whether the lock was free, and a failed open also
        // counts as not held.
        held_ = descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock() { Release(); }
    bool held() const { return held_; }
    // Closing the only descriptor of that open file description drops the flock.
    void Release()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
    bool held_ = false;
};

TEST(SerialNumberLock, IsExclusiveBesideCodeTxtAndGoesWithTheObject)
{
    TempHome home;
    const QString code = home.file("code.txt");
    EXPECT_EQ(SerialNumberLock::LockFileFor(code), home.file("code.txt.lock"));
    {
        const SerialNumberLock first(code);
        ASSERT_EQ(first.state(), State::Held);
        EXPECT_TRUE(first.MayProceed());
        EXPECT_TRUE(QFileInfo(home.file("code.txt.lock")).isFile());
        EXPECT_FALSE(QFile::exists(code)) << "the lock leaves code.txt alone";

        // A second lock in the same process waits 30 ms and times out, so the lock belongs to the
        // object, not the process.
        const SerialNumberLock second(code, 30ms);
        EXPECT_EQ(second.state(), State::TimedOut);
        EXPECT_FALSE(second.MayProceed());
        EXPECT_FALSE(ForeignLock(home.file("code.txt.lock")).held()) << "another process cannot take it either";
    }
    // 0 ms makes a single attempt, which succeeds only because first has been destroyed.
    EXPECT_EQ(SerialNumberLock(code, 0ms).state(), State::Held) << "released with the object";
    EXPECT_TRUE(QFileInfo(home.file("code.txt.lock")).isFile()) << "the lock file stays";
}

TEST(SerialNumberLock, WaitsForAnotherRunToLetGo)
{
    TempHome home;
    ForeignLock other(home.file("code.txt.lock"));
    ASSERT_TRUE(other.held());
    // The lock below blocks the main thread; this release after 150 ms is what lets it return well
    // inside its 20 s limit.
    std::thread releaser([&other] {
        std::this_thread::sleep_for(150ms);
        other.Release();
    });
    const SerialNumberLock lock(home.file("code.txt"), 20s);
    releaser.join();
    EXPECT_EQ(lock.state(), State::Held);
}

TEST(SerialNumberLock, ALockFileOthersMayOnlyReadStillLocks)
{
    TempHome home;
    ASSERT_TRUE(home.write("code.txt.lock", ""));
    // flock needs no write access, so a file nobody may write must still be lockable.
    ASSERT_TRUE(QFile::setPermissions(home.file("code.txt.lock"), QFile::ReadOwner | QFile::ReadOther));
    const SerialNumberLock lock(home.file("code.txt"), 0ms);
    EXPECT_EQ(lock.state(), State::Held);
    EXPECT_FALSE(ForeignLock(home.file("code.txt.lock")).held());
}

// Something planted at the lock's name is neither followed nor opened as a device would
// be, and the run is refused rather than left unguarded.
TEST(SerialNumberLock, AnythingButAPlainFileAtTheLockNameIsRefused)
{
    struct Case {
        const char* label;
        std::function<bool(const TempHome&)> plant;
    };
    const QString lockName = QStringLiteral("code.txt.lock");
    // Links, a folder and a FIFO must each end Refused with a reason; following a link would lock
    // something elsewhere, and opening a FIFO can block.
    const Case cases[] = {
        {"link to a file",
         [&](const TempHome& h) {
             return h.write("target", "keep") && QFile::link(h.file("target"), h.file(lockName));
         }},
        {"dangling link", [&](const TempHome& h) { return QFile::link(h.file("target"), h.file(lockName)); }},
        {"folder", [&](const TempHome& h) { return QDir(h.path()).mkdir(lockName); }},
        {"FIFO", [&](const TempHome& h) { return mkfifo(QFile::encodeName(h.file(lockName)).constData(), 0644) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempHome home;
        ASSERT_TRUE(c.plant(home));
        const SerialNumberLock lock(home.file("code.txt"), 0ms);
        EXPECT_EQ(lock.state(), State::Refused);
        EXPECT_FALSE(lock.MayProceed());
        EXPECT_FALSE(lock.reason().isEmpty());
        const QFileInfo target(home.file("target"));
        // In the dangling case the target may be absent, but if it exists it must still read keep.
        EXPECT_TRUE(!target.exists() || home.read("target") == "keep") << "a link's target is left alone";
    }
}

TEST(SerialNumberLock, WhereNoCodeTxtCanBeWrittenTheRunGoesOnUnlocked)
{
    TempHome home;
    // A missing folder means code.txt cannot be written either, so the run goes on without a lock.
    const SerialNumberLock missing(home.file("missing/code.txt"), 0ms);
    EXPECT_EQ(missing.state(), State::Unwritable);
    EXPECT_TRUE(missing.MayProceed());

    // The superuser may write any folder.
    if (geteuid() == 0)
        return;
    ASSERT_TRUE(QDir(home.path()).mkdir("locked"));
    // Read and enter only, no write.
    QFile::setPermissions(home.file("locked"), QFile::ReadOwner | QFile::ExeOwner);
    const SerialNumberLock locked(home.file("locked/code.txt"), 0ms);
    EXPECT_EQ(locked.state(), State::Unwritable);
    QFile::setPermissions(home.file("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
