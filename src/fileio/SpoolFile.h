#pragma once
#include <QIODevice>
#include <QString>
#include <memory>

class DescriptorWriter;

// A file without a name in the system's temporary folder, for bytes that only this process
// reads back (a print job's pages on their way to the printer): nothing is left behind
// however the process ends, and every write is checked.
class SpoolFile {
public:
    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // False: errorString() says why.
    bool Open(const QString& folder = QString()); // empty: the system's temporary folder
    // Where the bytes go; valid after a successful Open.
    QIODevice& device();
    // Writes out what is buffered. False when any write failed.
    bool Finish();
    // For reading the bytes back (with pread, from offset 0).
    int fd() const { return fd_; }
    QString errorString() const { return error_; }

private:
    int fd_ = -1;
    std::unique_ptr<DescriptorWriter> device_;
    QString error_;
};
