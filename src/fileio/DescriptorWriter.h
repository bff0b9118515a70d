#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

// A write-only device on a file descriptor, with a buffer of its own, that keeps the first
// failed write with the system's reason: QFile reports a failed buffered write as an
// "Unknown error", and a close reports nothing at all. Does not close the descriptor.
class DescriptorWriter : public QIODevice {
public:
    explicit DescriptorWriter(int fd);

    // Writes out what is buffered. False once any write failed: errorString() says why.
    bool Flush();
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    static constexpr qsizetype kBufferSize = 256 * 1024;
    static constexpr qint64 kDirectWriteSize = 16 * 1024;

    bool WriteAll(const char* data, qint64 size);
    bool Failed(int error);

    int fd_;
    int error_ = 0;
    QByteArray buffer_;
};

// The system's words for an errno value.
QString SystemReason(int error);
