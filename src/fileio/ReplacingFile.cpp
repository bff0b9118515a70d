#include "ReplacingFile.h"

#include "DescriptorWriter.h"
#include "TemporaryNames.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

// A descriptor closed with its owner, so that no early return leaks one.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Reset();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Why the thing at the target's name cannot be replaced by a file; empty when it can (no
// file, a plain file or a symbolic link, which is replaced and never followed).
QString RefusalOfTarget(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("it is a FIFO, not a file");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("it is a socket, not a file");
    return {};
}

// The process's umask as /proc tells it (reading it through umask() would change it for a
// moment under the other threads); -1 when it cannot be read. Read once: the program never
// changes it.
int ProcessUmask()
{
    static const int mask = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const int value = line.mid(6).trimmed().toInt(&ok, 8);
                return ok ? value : -1;
            }
        return -1;
    }();
    return mask;
}

// Whether a file made in the folder with mode 0666 has exactly `mode`, so that a replaced
// file of that mode needs no fchmod: the umask alone decides, unless the folder has a
// default ACL, which is asked once a folder.
bool CreatedWithMode(int folder, const QString& path, mode_t mode)
{
    const int mask = ProcessUmask();
    if (mask < 0 || mode != (0666 & ~mode_t(mask)))
        return false;
    static std::mutex mutex;
    static QHash<QString, bool> plain;
    {
        const std::lock_guard lock(mutex);
        if (const auto known = plain.constFind(path); known != plain.cend())
            return *known;
    }
    const bool isPlain = ::fgetxattr(folder, "system.posix_acl_default", nullptr, 0) < 0
                         && (errno == ENODATA || errno == ENOTSUP);
    const std::lock_guard lock(mutex);
    plain.insert(path, isPlain);
    return isPlain;
}

} // namespace

struct ReplacingFile::Temporary {
    Descriptor ownFolder; // unless a batch lends its own
    int folder = -1;
    Descriptor file;
    QByteArray targetName;
    // Set while the temporary file has a name in the folder: always for a file system
    // without unnamed files, else only between linking it in and the rename.
    QByteArray name;
    TemporaryNames::Slot registration;
    std::unique_ptr<DescriptorWriter> device;
    // Nothing had the target's name at Open: the finished file can take it by a link, which
    // never replaces anything, instead of a named temporary and a rename.
    bool targetMissing = false;

    void Unname()
    {
        if (name.isEmpty())
            return;
        ::unlinkat(folder, name.constData(), 0);
        registration.Release();
        name.clear();
    }
};

ReplacingFile::ReplacingFile(const QString& path, Durability durability)
    : path_(QFileInfo(path).absoluteFilePath()), durability_(durability)
{}

ReplacingFile::ReplacingFile(const BatchSync& batch, const QString& name)
    : path_(batch.folder() + u'/' + name), durability_(Durability::SyncedLater), batch_(&batch)
{}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Fail(const QString& reason)
{
    error_ = reason;
    Discard();
    return false;
}

bool ReplacingFile::Open()
{
    Discard();
    error_.clear();
    const QFileInfo info(path_);
    auto temporary = std::make_unique<Temporary>();
    temporary->targetName = QFile::encodeName(info.fileName());
    if (temporary->targetName.isEmpty())
        return Fail(QStringLiteral("it is a folder"));

    // A name with a folder of its own in it is looked up from the start, as is every file
    // of a batch whose folder could not be opened (the same reason is then reported here).
    if (batch_ && batch_->folder_ >= 0 && info.absolutePath() == batch_->folder()) {
        temporary->folder = batch_->folder_;
    } else {
        temporary->ownFolder = Descriptor(
            ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!temporary->ownFolder.valid())
            return Fail(SystemReason(errno));
        temporary->folder = temporary->ownFolder.get();
    }

    mode_t keptMode = 0;
    bool keepMode = false;
    struct stat existing {};
    if (::fstatat(temporary->folder, temporary->targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (const QString refusal = RefusalOfTarget(existing); !refusal.isEmpty())
            return Fail(refusal);
        // A replaced file keeps who may read it; a link's own mode means nothing.
        if (S_ISREG(existing.st_mode)) {
            keepMode = true;
            keptMode = existing.st_mode & 07777;
        }
    } else if (errno == ENOENT) {
        temporary->targetMissing = true;
    } else {
        return Fail(SystemReason(errno));
    }

    TemporaryNames::RemoveLeftoversIn(temporary->folder, info.absolutePath());

    // Unnamed first: a killed run then leaves nothing behind in the user's folder.
    temporary->file = Descriptor(::openat(temporary->folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!temporary->file.valid()) {
        const int unnamedError = errno;
        // Only a file system without unnamed files gets a named one; any other reason
        // (no room, no right) holds for a named file as well.
        if (unnamedError != EOPNOTSUPP && unnamedError != EISDIR && unnamedError != EINVAL)
            return Fail(SystemReason(unnamedError));
        const QByteArray name = TemporaryNames::NameFor(temporary->targetName);
        temporary->file = Descriptor(
            ::openat(temporary->folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!temporary->file.valid())
            return Fail(SystemReason(errno));
        temporary->name = name;
        temporary->registration = TemporaryNames::Register(info.absolutePath(), name);
    }
    if (keepMode && !CreatedWithMode(temporary->folder, info.absolutePath(), keptMode)
        && ::fchmod(temporary->file.get(), keptMode) != 0) {
        const int error = errno;
        temporary_ = std::move(temporary);
        return Fail(SystemReason(error));
    }
    temporary->device = std::make_unique<DescriptorWriter>(temporary->file.get());
    temporary_ = std::move(temporary);
    return true;
}

QIODevice& ReplacingFile::device() { return *temporary_->device; }

bool ReplacingFile::Commit()
{
    if (!temporary_)
        return Fail(error_.isEmpty() ? QStringLiteral("the file was not opened") : error_);
    Temporary& temporary = *temporary_;
    // The first failed write is the one that counts: a close would report nothing at all.
    if (!temporary.device->Flush())
        return Fail(temporary.device->errorString());
    temporary.device->close();
    if (durability_ == Durability::Synced && ::fsync(temporary.file.get()) != 0)
        return Fail(SystemReason(errno));

    // Gives the unnamed file a name in the folder; 0 or the system's error.
    const auto linkAs = [&temporary](const QByteArray& name) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(temporary.file.get());
        int linked = ::linkat(AT_FDCWD, self.constData(), temporary.folder, name.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) // no /proc: the descriptor itself, which needs more rights
            linked = ::linkat(temporary.file.get(), "", temporary.folder, name.constData(), AT_EMPTY_PATH);
        return linked == 0 ? 0 : errno;
    };

    bool placed = false;
    if (temporary.name.isEmpty() && temporary.targetMissing) {
        // A link fails rather than replace what took the name since Open; that is then
        // replaced or refused below as if it had been there all along.
        const int error = linkAs(temporary.targetName);
        if (error != 0 && error != EEXIST)
            return Fail(SystemReason(error));
        placed = error == 0;
    }

    if (!placed && temporary.name.isEmpty()) {
        const QByteArray name = TemporaryNames::NameFor(temporary.targetName);
        temporary.registration = TemporaryNames::Register(QFileInfo(path_).absolutePath(), name);
        if (const int error = linkAs(name); error != 0) {
            temporary.registration.Release();
            return Fail(SystemReason(error));
        }
        temporary.name = name;
    }

    if (!placed) {
        // The name may have changed since Open; a folder or device put there meanwhile is
        // still not replaced.
        struct stat existing {};
        if (::fstatat(temporary.folder, temporary.targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (const QString refusal = RefusalOfTarget(existing); !refusal.isEmpty())
                return Fail(refusal);
        }
        if (::renameat(temporary.folder, temporary.name.constData(), temporary.folder, temporary.targetName.constData())
            != 0)
            return Fail(SystemReason(errno));
        temporary.registration.Release();
        temporary.name.clear();
    }

    // Without this the rename itself may not survive a power cut: the new name lives in
    // the folder.
    const bool folderSynced = durability_ != Durability::Synced || ::fsync(temporary.folder) == 0;
    const int folderError = errno;
    temporary_.reset();
    if (!folderSynced) {
        error_ = SystemReason(folderError);
        return false;
    }
    return true;
}

void ReplacingFile::Discard()
{
    if (!temporary_)
        return;
    temporary_->Unname();
    temporary_.reset();
}

BatchSync::BatchSync(const QString& folder)
    : path_(QFileInfo(folder).absoluteFilePath()),
      folder_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      openError_(folder_ < 0 ? errno : 0)
{}

BatchSync::~BatchSync()
{
    if (folder_ >= 0)
        ::close(folder_);
}

bool BatchSync::Sync(QString* error)
{
    const auto fail = [error](int reason) {
        if (error != nullptr)
            *error = SystemReason(reason);
        return false;
    };
    if (folder_ < 0)
        return fail(openError_);
    // syncfs reports the write-back errors seen since the folder was opened; fsync of the
    // folder makes the new names durable too.
    if (::syncfs(folder_) != 0 || ::fsync(folder_) != 0)
        return fail(errno);
    return true;
}

void RemoveTemporaryFilesOnInterrupt() { TemporaryNames::RemoveOnInterrupt(); }
