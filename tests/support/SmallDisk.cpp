/*
 * Mounts a tmpfs of the given size over its temporary folder when run as root, and detaches it in
 * the destructor. FreeBytes reads what statvfs says is available. LeaveFree fills the mount with
 * one preallocated file, and Empty removes it.
 */
#include "SmallDisk.h"

#include <QFile>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const QString kFiller = QStringLiteral(".filler");
}

SmallDisk::SmallDisk(qint64 bytes)
{
    if (::geteuid() != 0) {
        why_ = QStringLiteral("a disk of our own needs root to mount it");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        != 0) {
        why_ = QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    mounted_ = true;
}

// MNT_DETACH unmounts even while files inside are still open.
SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::FreeBytes() const
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(dir_.path()).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool SmallDisk::LeaveFree(qint64 bytes)
{
    Empty();
    // For example, 65536 bytes free and a request to leave 4096 gives a 61440-byte filler.
    const qint64 fill = FreeBytes() - bytes;
    if (fill < 0)
        return false;
    const int fd = ::open(QFile::encodeName(file(kFiller)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool filled = fill == 0 || ::posix_fallocate(fd, 0, fill) == 0;
    ::close(fd);
    // Rechecks the free space, because tmpfs counts whole blocks and the filler may not leave
    // exactly the requested amount.
    return filled && FreeBytes() <= bytes;
}

void SmallDisk::Empty() { QFile::remove(file(kFiller)); }
