/*
 * Provides two byte sources for the reader: one over bytes already in memory, and one that streams
 * a QFile through a fixed-size buffer. Both refuse any read, skip or view that would pass the end,
 * and both offer ReadAt so bytes seen earlier can be read again without moving the sequential
 * position. The file source tracks three positions: position_ for the reader, fileAt_ for the
 * QFile, and bufferAt_ with bufferEnd_ for the unread buffered bytes. ReadAt moves the file and
 * then restores it.
 */
#include "TableFileSource.h"

#include <QFile>
#include <cstring>

bool MemoryTableFileSource::Read(char* out, qint64 size)
{
    if (size < 0 || size > Remaining())
        return false;
    std::memcpy(out, bytes_.data() + at_, size_t(size));
    at_ += size;
    return true;
}

bool MemoryTableFileSource::Skip(qint64 size)
{
    if (size < 0 || size > Remaining())
        return false;
    at_ += size;
    return true;
}

bool MemoryTableFileSource::Next(qint64 size, QByteArrayView& bytes)
{
    if (size < 0 || size > Remaining())
        return false;
    // The view points into the caller's bytes, with no copy.
    bytes = bytes_.sliced(at_, size);
    at_ += size;
    return true;
}

bool MemoryTableFileSource::ReadAt(qint64 offset, qint64 size, QByteArrayView& bytes)
{
    // The test is size > size() - offset rather than offset + size > size(), so a huge size cannot
    // overflow.
    if (offset < 0 || size < 0 || offset > bytes_.size() || size > bytes_.size() - offset)
        return false;
    bytes = bytes_.sliced(offset, size);
    return true;
}

// size_ is fixed here, so bytes appended to the file later are never read.
FileTableFileSource::FileTableFileSource(QFile& file)
    : file_(file), size_(file.size()), fileAt_(file.pos()), buffer_(kBufferBytes, Qt::Uninitialized)
{
    position_ = fileAt_;
}

bool FileTableFileSource::ReadFile(char* out, qint64 size)
{
    while (size > 0) {
        const qint64 got = file_.read(out, size);
        if (got <= 0)
            return false;
        out += got;
        size -= got;
        fileAt_ += got;
    }
    return true;
}

// At least size bytes (at most the buffer's) from bufferAt_ on.
bool FileTableFileSource::Buffer(qint64 size)
{
    const qint64 held = bufferEnd_ - bufferAt_;
    if (held >= size)
        return true;
    // Unread bytes move to the front so the rest of the buffer can be filled. This also moves any
    // view Next handed out, which is why such views last only until the cursor moves again.
    std::memmove(buffer_.data(), buffer_.constData() + bufferAt_, size_t(held));
    bufferAt_ = 0;
    bufferEnd_ = held;
    // Fill the buffer, but never past the size the file had: what follows is not read.
    const qint64 want = std::min(kBufferBytes - held, size_ - fileAt_);
    // Fails when the file cannot supply the missing bytes; for example 10 held, 100 asked for, and
    // only 50 left before size_.
    if (want < size - held || !ReadFile(buffer_.data() + held, want))
        return false;
    bufferEnd_ += want;
    return true;
}

bool FileTableFileSource::Read(char* out, qint64 size)
{
    if (size < 0 || size > Remaining())
        return false;
    if (size <= kBufferBytes) {
        if (!Buffer(size))
            return false;
        std::memcpy(out, buffer_.constData() + bufferAt_, size_t(size));
        bufferAt_ += size;
    } else {
        // A read larger than the buffer empties the buffer into out and reads the rest straight
        // from the file.
        const qint64 held = bufferEnd_ - bufferAt_;
        std::memcpy(out, buffer_.constData() + bufferAt_, size_t(held));
        bufferAt_ = bufferEnd_ = 0;
        if (!ReadFile(out + held, size - held))
            return false;
    }
    position_ += size;
    return true;
}

bool FileTableFileSource::Skip(qint64 size)
{
    if (size < 0 || size > Remaining())
        return false;
    const qint64 held = bufferEnd_ - bufferAt_;
    if (size <= held) {
        bufferAt_ += size;
    } else {
        // The buffered bytes are dropped and the file seeks past the rest of the skipped span.
        bufferAt_ = bufferEnd_ = 0;
        fileAt_ += size - held;
        if (!file_.seek(fileAt_))
            return false;
    }
    position_ += size;
    return true;
}

bool FileTableFileSource::Next(qint64 size, QByteArrayView& bytes)
{
    if (size < 0 || size > Remaining())
        return false;
    if (size <= kBufferBytes) {
        if (!Buffer(size))
            return false;
        bytes = QByteArrayView(buffer_.constData() + bufferAt_, size);
        bufferAt_ += size;
        position_ += size;
        return true;
    }
    // Past the buffer's size, the bytes are copied into next_, which the next such call
    // overwrites.
    next_.resize(size);
    if (!Read(next_.data(), size))
        return false;
    bytes = next_;
    return true;
}

bool FileTableFileSource::ReadAt(qint64 offset, qint64 size, QByteArrayView& bytes)
{
    if (offset < 0 || size < 0 || offset > size_ || size > size_ - offset)
        return false;
    // The buffer is left untouched, and fileAt_ and the file position are restored, so sequential
    // reading resumes where it was. The bytes land in again_, which each call reuses.
    const qint64 back = fileAt_;
    again_.resize(size);
    fileAt_ = offset;
    const bool read = file_.seek(offset) && ReadFile(again_.data(), size);
    fileAt_ = back;
    if (!file_.seek(back) || !read)
        return false;
    bytes = again_;
    return true;
}
