/*
 * Writes to a file descriptor through its own buffer. Small writes collect until kBufferSize, and
 * large ones go straight through after a flush. The first failed system write is kept with its
 * errno text, so every later write or Flush fails at once.
 */
#include "DescriptorWriter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Opened unbuffered, so each write reaches writeData directly and this class's buffer is the only
// one.
DescriptorWriter::DescriptorWriter(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

bool DescriptorWriter::Flush()
{
    if (error_ != 0)
        return false;
    if (!WriteAll(buffer_.constData(), buffer_.size()))
        return false;
    buffer_.clear();
    return true;
}

bool DescriptorWriter::WriteAll(const char* at, qint64 left)
{
    while (left > 0) {
        const ssize_t written = ::write(fd_, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is taken as a full device (ENOSPC); retrying it could loop
        // forever.
        if (written <= 0)
            return Failed(written < 0 ? errno : ENOSPC);
        at += written;
        left -= written;
    }
    return true;
}

qint64 DescriptorWriter::writeData(const char* data, qint64 size)
{
    if (error_ != 0)
        return -1;
    // Large pieces (a label's bitmap file) go straight to the file: copying them through
    // the buffer would only cost time.
    if (size >= kDirectWriteSize)
        return Flush() && WriteAll(data, size) ? size : -1;
    buffer_.append(data, qsizetype(size));
    if (buffer_.size() >= kBufferSize && !Flush())
        return -1;
    return size;
}

bool DescriptorWriter::Failed(int error)
{
    error_ = error;
    setErrorString(SystemReason(error));
    buffer_.clear();
    return false;
}
