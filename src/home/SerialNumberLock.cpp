#include "SerialNumberLock.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Errors that say the file system keeps no locks: NFS without a lock daemon answers
// ENOLCK, FUSE and a few others EOPNOTSUPP or EINVAL.
bool MeansNoLocks(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

// Errors that leave "code.txt" as unwritable to us as the lock file.
bool MeansFolderUnwritable(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOENT || error == ENOSPC || error == EDQUOT;
}

constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

} // namespace

QString SerialNumberLock::LockFileFor(const QString& serialNumberFile)
{
    return serialNumberFile + QStringLiteral(".lock");
}

SerialNumberLock::SerialNumberLock(const QString& serialNumberFile, std::chrono::milliseconds wait)
    : lockFile_(LockFileFor(serialNumberFile))
{
    const QByteArray name = QFile::encodeName(lockFile_);
    // Opening a FIFO may block and opening a device may act on it: only a plain file (or
    // nothing) may stand at the lock's name. O_NOFOLLOW and the fstat below close the gap
    // between this look and the open.
    struct stat seen {};
    if (lstat(name.constData(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
        reason_ = QStringLiteral("it is not a plain file");
        return;
    }

    int descriptor = open(name.constData(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
    if (descriptor >= 0) {
        // Readable for everybody whatever the umask, so that another operator's run can
        // take the same lock (a lock needs no write access).
        fchmod(descriptor, 0644);
    } else if (errno == EEXIST) {
        descriptor = open(name.constData(), O_RDWR | kOpenFlags);
        if (descriptor < 0 && (errno == EACCES || errno == EROFS))
            descriptor = open(name.constData(), O_RDONLY | kOpenFlags);
    }
    if (descriptor < 0) {
        const int error = errno;
        reason_ = error == ELOOP ? QStringLiteral("it is a symbolic link") : SystemReason(error);
        // A lock we cannot take in a folder we could still rewrite "code.txt" in would let
        // two runs take the same serials.
        const bool couldRewrite = QFileInfo(QFileInfo(lockFile_).absolutePath()).isWritable();
        if (MeansFolderUnwritable(error) && !(error == EACCES && couldRewrite))
            state_ = State::Unwritable;
        return;
    }
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(descriptor);
        reason_ = QStringLiteral("it is not a plain file");
        return;
    }

    // Polled rather than blocking, so that the wait has an end; the first retries come
    // quickly, as the other run usually lets go within milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            descriptor_ = descriptor;
            state_ = State::Held;
            return;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK) {
            close(descriptor);
            reason_ = SystemReason(error);
            state_ = MeansNoLocks(error) ? State::NoLocks : State::Refused;
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            close(descriptor);
            state_ = State::TimedOut;
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
}

SerialNumberLock::~SerialNumberLock()
{
    // Closing the only descriptor releases the lock.
    if (descriptor_ >= 0)
        close(descriptor_);
}
