/*
 * Creates an unnamed read-write file and wraps its descriptor in a DescriptorWriter. Where unnamed
 * files are unsupported, it makes a named file and unlinks it at once. Finish flushes the writer,
 * and the caller reads the bytes back through fd().
 */
#include "SpoolFile.h"

#include "DescriptorWriter.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

SpoolFile::SpoolFile() = default;

SpoolFile::~SpoolFile()
{
    // The writer built on fd_ is destroyed before fd_ is closed, so it never outlives its
    // descriptor.
    device_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

bool SpoolFile::Open(const QString& folder)
{
    const QByteArray where = QFile::encodeName(folder.isEmpty() ? QDir::tempPath() : folder);
    fd_ = ::open(where.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These three errors mean the file system has no unnamed files; any other error ends Open.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: the name goes at once.
        QByteArray name = where + "/.vennory-spool-XXXXXX";
        // mkostemp rewrites the six X's in place, so name then holds the real path to unlink.
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0)
            ::unlink(name.constData());
    }
    if (fd_ < 0) {
        error_ = SystemReason(errno);
        return false;
    }
    device_ = std::make_unique<DescriptorWriter>(fd_);
    return true;
}

QIODevice& SpoolFile::device() { return *device_; }

bool SpoolFile::Finish()
{
    // Finish before a successful Open answers false without setting an error string.
    if (!device_)
        return false;
    if (!device_->Flush()) {
        error_ = device_->errorString();
        return false;
    }
    return true;
}
