#include "LabelExport.h"

#include "fileio/FileReplacing.h"
#include "picture/Bmp24.h"

#include <QDir>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Writes label pictures as their bitmap files. The copies of a label come one after another
// and share one picture, so its file bytes are made once for them.
class LabelFileWriter {
public:
    bool Write(const QString& path, const QImage& label)
    {
        if (bytes_.isEmpty() || label.cacheKey() != key_) {
            bytes_ = EncodeBmp24(label);
            key_ = label.cacheKey();
        }
        QString error;
        if (WriteFileReplacing(path, bytes_, &error, ReplacingFile::Durability::SyncedLater))
            return true;
        if (firstError_.isEmpty())
            firstError_ = error;
        return false;
    }
    const QString& firstError() const { return firstError_; }

private:
    QString firstError_;
    qint64 key_ = 0;
    QByteArray bytes_;
};

// Writes the files of even numbers in a thread of its own while the export writes the odd
// ones; the export reads each outcome in number order, so its progress and counts are a
// serial export's.
class EvenFileWriter {
public:
    EvenFileWriter(const LabelImageList& images, const QString& folder)
        : images_(images), folder_(folder), written_(size_t(images.size()) + 1), thread_([this] { Run(); })
    {}
    ~EvenFileWriter()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        thread_.join();
    }
    EvenFileWriter(const EvenFileWriter&) = delete;
    EvenFileWriter& operator=(const EvenFileWriter&) = delete;

    // The reason of this thread's first failure; read once the thread is done.
    QString FirstError()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_ >= images_.size() - images_.size() % 2; });
        return files_.firstError();
    }

    // Whether file `number` (even) was written, waiting for it.
    bool Written(qsizetype number)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this, number] { return finished_ >= number; });
        return written_[size_t(number)] != 0;
    }

private:
    void Run()
    {
        for (qsizetype number = 2; number <= images_.size(); number += 2) {
            {
                std::lock_guard lock(mutex_);
                if (stop_)
                    return;
            }
            const bool ok = files_.Write(ExportedLabelPath(folder_, number), images_[number - 1]);
            {
                std::lock_guard lock(mutex_);
                written_[size_t(number)] = ok ? 1 : 0;
                finished_ = number;
            }
            done_.notify_one();
        }
    }

    const LabelImageList& images_;
    const QString folder_;
    LabelFileWriter files_; // this thread's own
    std::vector<char> written_; // by number; guarded by mutex_
    qsizetype finished_ = 0;    // the highest number written or failed; guarded by mutex_
    bool stop_ = false;         // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable done_;
    std::thread thread_;
};

} // namespace

QString ExportedLabelPath(const QString& folder, qsizetype number)
{
    return QStringLiteral("%1/%2.jpg").arg(folder).arg(number);
}

LabelExportOutcome ExportLabelImages(const LabelImageList& images, const QString& folder, BatchFeedback* feedback)
{
    BatchFeedback silent;
    BatchFeedback& progress = feedback ? *feedback : silent;

    LabelExportOutcome result;
    result.folderReady = QDir().mkpath(folder);
    BatchSync batch(folder);
    progress.SetProgressMaximum(images.size());
    LabelFileWriter files; // the odd numbers, or all of them without a second thread
    std::optional<EvenFileWriter> evens;
    if (images.size() > 1 && std::thread::hardware_concurrency() > 1)
        evens.emplace(images, folder);
    for (qsizetype i = 1; i <= images.size(); ++i) {
        const bool written = evens && i % 2 == 0 ? evens->Written(i)
                                                 : files.Write(ExportedLabelPath(folder, i), images[i - 1]);
        if (written)
            ++result.written;
        else
            ++result.failed;
        progress.SetProgress(i + 1);
    }
    result.error = files.firstError();
    if (evens && result.error.isEmpty())
        result.error = evens->FirstError();
    result.synced = result.folderReady && batch.Sync(result.error.isEmpty() ? &result.error : nullptr);
    progress.SetProgress(0);
    return result;
}
