#include "ReplacingFile.h"

#include "DescriptorWriter.h"
#include "TemporaryNames.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

} // namespace

struct ReplacingFile::Temporary {
    Descriptor folder;
    Descriptor file;
    QByteArray targetName;
    // Set while the temporary file has a name in the folder: always for a file system
    // without unnamed files, else only between linking it in and the rename.
    QByteArray name;
    TemporaryNames::Slot registration;
    std::unique_ptr<DescriptorWriter> device;

    void Unname()
    {
        if (name.isEmpty())
            return;
        ::unlinkat(folder.get(), name.constData(), 0);
        registration.Release();
        name.clear();
    }
};

ReplacingFile::ReplacingFile(const QString& path, Durability durability)
    : path_(QFileInfo(path).absoluteFilePath()), durability_(durability)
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

    temporary->folder = Descriptor(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!temporary->folder.valid())
        return Fail(SystemReason(errno));

    mode_t keptMode = 0;
    bool keepMode = false;
    struct stat existing {};
    if (::fstatat(temporary->folder.get(), temporary->targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (const QString refusal = RefusalOfTarget(existing); !refusal.isEmpty())
            return Fail(refusal);
        // A replaced file keeps who may read it; a link's own mode means nothing.
        if (S_ISREG(existing.st_mode)) {
            keepMode = true;
            keptMode = existing.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        return Fail(SystemReason(errno));
    }

    TemporaryNames::RemoveLeftoversIn(temporary->folder.get(), info.absolutePath());

    // Unnamed first: a killed run then leaves nothing behind in the user's folder.
    temporary->file = Descriptor(::openat(temporary->folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!temporary->file.valid()) {
        const int unnamedError = errno;
        // Only a file system without unnamed files gets a named one; any other reason
        // (no room, no right) holds for a named file as well.
        if (unnamedError != EOPNOTSUPP && unnamedError != EISDIR && unnamedError != EINVAL)
            return Fail(SystemReason(unnamedError));
        const QByteArray name = TemporaryNames::NameFor(temporary->targetName);
        temporary->file = Descriptor(::openat(temporary->folder.get(), name.constData(),
                                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!temporary->file.valid())
            return Fail(SystemReason(errno));
        temporary->name = name;
        temporary->registration = TemporaryNames::Register(info.absolutePath(), name);
    }
    if (keepMode && ::fchmod(temporary->file.get(), keptMode) != 0) {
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

    if (temporary.name.isEmpty()) {
        const QByteArray name = TemporaryNames::NameFor(temporary.targetName);
        temporary.registration = TemporaryNames::Register(QFileInfo(path_).absolutePath(), name);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(temporary.file.get());
        int linked = ::linkat(AT_FDCWD, self.constData(), temporary.folder.get(), name.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) // no /proc: the descriptor itself, which needs more rights
            linked = ::linkat(temporary.file.get(), "", temporary.folder.get(), name.constData(), AT_EMPTY_PATH);
        if (linked != 0) {
            const int error = errno;
            temporary.registration.Release();
            return Fail(SystemReason(error));
        }
        temporary.name = name;
    }

    // The name may have changed since Open; a folder or device put there meanwhile is
    // still not replaced.
    struct stat existing {};
    if (::fstatat(temporary.folder.get(), temporary.targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (const QString refusal = RefusalOfTarget(existing); !refusal.isEmpty())
            return Fail(refusal);
    }
    if (::renameat(temporary.folder.get(), temporary.name.constData(), temporary.folder.get(),
                   temporary.targetName.constData())
        != 0)
        return Fail(SystemReason(errno));
    temporary.registration.Release();
    temporary.name.clear();

    // Without this the rename itself may not survive a power cut: the new name lives in
    // the folder.
    const bool folderSynced = durability_ != Durability::Synced || ::fsync(temporary.folder.get()) == 0;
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
    : folder_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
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
