#pragma once
#include <QIODevice>
#include <QString>
#include <memory>

// One file being written in place of another. The new bytes go into a temporary file in
// the target's folder, which becomes the target only when every byte was written, flushed
// and (unless the caller syncs a whole batch itself) made durable. Until then the old file
// stays exactly as it was, whatever happens: a full disk, an error, a crash, a kill.
//
// The temporary file is created unnamed where the file system allows it, so a killed run
// leaves nothing behind; elsewhere it gets a name that says what it is, removed when the
// run is interrupted and otherwise by the next write into that folder.
//
// The target's name is never followed: a symbolic link there is replaced by the new file
// and its target left alone. A folder, a device, a FIFO or a socket at the name is refused
// before anything is written.
class BatchSync;

class ReplacingFile {
public:
    enum class Durability {
        Synced,      // the file and its folder are synced before Commit answers
        SyncedLater, // the caller syncs the batch once (BatchSync) before it reports success
    };

    explicit ReplacingFile(const QString& path, Durability durability = Durability::Synced);
    // File `name` of a batch's folder, synced with the batch (Durability::SyncedLater). It is
    // made relative to the folder the batch holds open, so that a batch of thousands of
    // files looks the folder up once rather than once a file.
    ReplacingFile(const BatchSync& batch, const QString& name);
    ~ReplacingFile(); // a file never committed is discarded
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file. False: errorString() says why.
    bool Open();
    // Where the new bytes go; valid between a successful Open and Commit or Discard.
    QIODevice& device();
    // Flushes, checks that every write succeeded, syncs, and renames the temporary file
    // over the target. False: the target is untouched and errorString() says why.
    bool Commit();
    // Throws the new bytes away; the target stays as it was.
    void Discard();

    const QString& path() const { return path_; }
    // The system's reason for the last failure, in words.
    QString errorString() const { return error_; }

private:
    bool Fail(const QString& reason);

    QString path_;
    Durability durability_;
    const BatchSync* batch_ = nullptr;
    QString error_;
    struct Temporary;
    std::unique_ptr<Temporary> temporary_;
};

// The one sync that a batch of files written with Durability::SyncedLater needs before it
// reports success. Made before the batch is written: the system reports to it the
// write-back failures of everything written after that on the folder's file system.
class BatchSync {
public:
    explicit BatchSync(const QString& folder);
    ~BatchSync();
    BatchSync(const BatchSync&) = delete;
    BatchSync& operator=(const BatchSync&) = delete;

    // False: some write did not reach the disk; `error` says why.
    bool Sync(QString* error = nullptr);

    // The folder as given, made absolute.
    const QString& folder() const { return path_; }

private:
    friend class ReplacingFile;
    QString path_;
    int folder_ = -1;
    int openError_ = 0;
};

// Removes the named temporary files of writes in progress when the process is interrupted
// (SIGINT, SIGTERM, SIGHUP), then lets the signal end the process as it would have. For
// the command line; the window ends its own way.
void RemoveTemporaryFilesOnInterrupt();
