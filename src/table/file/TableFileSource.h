#pragma once
#include <QByteArray>
#include <QByteArrayView>

class QFile;

// Where a table file's bytes come from while it is read: bytes already in memory, or an
// open file read piece by piece, so that a sheet of gigabytes is never held whole. Every
// read names its size first and is refused, not cut short, when the bytes are not there.
class TableFileSource {
public:
    virtual ~TableFileSource() = default;

    // The bytes between the position and the end, as the size was known when reading began.
    virtual qint64 Remaining() const = 0;
    virtual qint64 Position() const = 0;
    // Exactly size bytes into out.
    virtual bool Read(char* out, qint64 size) = 0;
    virtual bool Skip(qint64 size) = 0;
    // The next size bytes, without a copy where the source can help it; valid until the
    // next call that moves the position.
    virtual bool Next(qint64 size, QByteArrayView& bytes) = 0;
    // size bytes from an earlier offset, the position staying where it is; valid until the
    // next ReadAt. Next's bytes stay valid meanwhile.
    virtual bool ReadAt(qint64 offset, qint64 size, QByteArrayView& bytes) = 0;
};

class MemoryTableFileSource final : public TableFileSource {
public:
    explicit MemoryTableFileSource(QByteArrayView bytes) : bytes_(bytes) {}
    qint64 Remaining() const override { return bytes_.size() - at_; }
    qint64 Position() const override { return at_; }
    bool Read(char* out, qint64 size) override;
    bool Skip(qint64 size) override;
    bool Next(qint64 size, QByteArrayView& bytes) override;
    bool ReadAt(qint64 offset, qint64 size, QByteArrayView& bytes) override;

private:
    QByteArrayView bytes_;
    qint64 at_ = 0;
};

// Reads through a buffer of its own, a megabyte at a time; records that fit in it are
// handed out where they lie. The file's size is taken once: a file that shrinks while it is
// read fails a read, and bytes added to it are never reached.
class FileTableFileSource final : public TableFileSource {
public:
    explicit FileTableFileSource(QFile& file);
    qint64 Remaining() const override { return size_ - position_; }
    qint64 Position() const override { return position_; }
    bool Read(char* out, qint64 size) override;
    bool Skip(qint64 size) override;
    bool Next(qint64 size, QByteArrayView& bytes) override;
    bool ReadAt(qint64 offset, qint64 size, QByteArrayView& bytes) override;

private:
    static constexpr qint64 kBufferBytes = qint64(1) << 20;
    bool Buffer(qint64 size);
    bool ReadFile(char* out, qint64 size);

    QFile& file_;
    qint64 size_ = 0;
    qint64 position_ = 0; // of the reader, in the file
    qint64 fileAt_ = 0;   // of the file handle: the end of what the buffer holds
    QByteArray buffer_;
    qint64 bufferAt_ = 0;
    qint64 bufferEnd_ = 0;
    QByteArray next_;  // records larger than the buffer
    QByteArray again_; // what ReadAt hands out
};
