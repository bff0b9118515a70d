#pragma once
#include <QString>
#include <QTemporaryDir>

// A tmpfs of a few bytes of our own, mounted for one test, to run the program out of disk
// space without touching anybody else's. Mounting needs root: without it `mounted()` is
// false and `why()` says so, for the test to skip.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    qint64 FreeBytes() const;
    // Fills the disk with a file of its own until exactly `bytes` (whole blocks) are left.
    bool LeaveFree(qint64 bytes);
    // Removes that filler again.
    void Empty();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};
