#pragma once
#include <QString>
#include <chrono>

// How long a serial run waits for another run on the same program folder. A run holds the
// lock for as long as it takes to read "code.txt" and write the next serial, a few
// milliseconds; ten seconds means something is stuck, and the operator hears of it.
inline constexpr std::chrono::milliseconds kSerialNumberLockWait{10'000};

// The exclusive lock that makes two runs on one program folder (two windows, a window and
// `vennory sheet`, two command lines) take disjoint serials: each holds it from reading
// "code.txt" to writing the next serial into it.
//
// It is an flock on "code.txt.lock" beside "code.txt", never on "code.txt" itself: that
// file is replaced by a rename, and a lock on the old file would not stop a run that opens
// the new one. The lock file is created when missing and never removed (removing it would
// let a third run lock a new file while the second still holds the old one). The lock
// goes with the descriptor, so a run that dies releases it.
//
// Where the file system keeps no locks (some NFS mounts without a lock daemon; NFS v4
// keeps them), the run goes on without one, as it would have to anyway: two runs started
// at the same moment there may take the same serials. A folder we may not write is the
// same case: nobody could rewrite "code.txt" there through us either.
class SerialNumberLock {
public:
    enum class State {
        Held,       // ours until the object goes
        NoLocks,    // the file system keeps no locks: going on without one
        Unwritable, // no lock file may be made here, nor "code.txt" rewritten: going on
        TimedOut,   // another run held it for the whole wait
        Refused,    // the lock's name is not a plain file (a link, a device), or it cannot be opened
    };

    // Takes the lock for serialNumberFile, waiting up to `wait` for another run to let go.
    explicit SerialNumberLock(const QString& serialNumberFile, std::chrono::milliseconds wait = kSerialNumberLockWait);
    ~SerialNumberLock();
    SerialNumberLock(const SerialNumberLock&) = delete;
    SerialNumberLock& operator=(const SerialNumberLock&) = delete;

    State state() const { return state_; }
    // Held, NoLocks or Unwritable: the run may read and write "code.txt".
    bool MayProceed() const { return state_ == State::Held || state_ == State::NoLocks || state_ == State::Unwritable; }
    // The lock file's name, and when it is not held for a reason of the system, that reason.
    const QString& lockFile() const { return lockFile_; }
    const QString& reason() const { return reason_; }

    // serialNumberFile + ".lock".
    static QString LockFileFor(const QString& serialNumberFile);

private:
    int descriptor_ = -1;
    State state_ = State::Refused;
    QString lockFile_;
    QString reason_;
};
