#include "LabelExport.h"

#include "ExportFileNames.h"
#include "barcode/VectorLabel.h"
#include "fileio/FileReplacing.h"
#include "picture/Bmp24.h"

#include <QDir>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// What an export writes: the folder, each label's file name, picture and text.
struct ExportJob {
    const LabelImageList& images;
    const QList<GbkText>& texts;
    QString folder;
    QStringList names;
    ExportChoice choice;

    qsizetype size() const { return images.size(); }
    QString Path(qsizetype index) const { return folder + u'/' + names[index]; }
    GbkText Text(qsizetype index) const { return index < texts.size() ? texts[index] : GbkText(); }
};

QByteArray EncodeLabel(const ExportChoice& choice, const QImage& label, const GbkText& text)
{
    switch (choice.format) {
    case ExportFormat::Bmp: return EncodeBmp24(label);
    case ExportFormat::Png: return EncodeLabelPng(label);
    case ExportFormat::Svg: return EncodeLabelSvg(VectorLabelOf(label, GbkToQString(text)), choice.moduleMm);
    case ExportFormat::Pdf: return EncodeLabelPdf(VectorLabelOf(label, GbkToQString(text)), choice.moduleMm);
    }
    return {};
}

// Writes label files. The copies of a label come one after another and share one picture
// (and text), so its file bytes are made once for them.
class LabelFileWriter {
public:
    explicit LabelFileWriter(const ExportChoice& choice) : choice_(choice) {}

    bool Write(const QString& path, const QImage& label, const GbkText& text)
    {
        // Only the vector formats draw the text; the pictures alone decide the others.
        if (!encoded_ || label.cacheKey() != key_ || (choice_.IsVector() && text != text_)) {
            bytes_ = EncodeLabel(choice_, label, text);
            key_ = label.cacheKey();
            text_ = text;
            encoded_ = true;
        }
        QString error;
        if (bytes_.isEmpty())
            error = QStringLiteral("the picture could not be encoded");
        else if (WriteFileReplacing(path, bytes_, &error, ReplacingFile::Durability::SyncedLater))
            return true;
        if (firstError_.isEmpty())
            firstError_ = error;
        return false;
    }
    const QString& firstError() const { return firstError_; }

private:
    ExportChoice choice_;
    QString firstError_;
    bool encoded_ = false;
    qint64 key_ = 0;
    GbkText text_;
    QByteArray bytes_;
};

// Writes the files of even numbers in a thread of its own while the export writes the odd
// ones; the export reads each outcome in number order, so its progress and counts are a
// serial export's.
class EvenFileWriter {
public:
    explicit EvenFileWriter(const ExportJob& job)
        : job_(job), files_(job.choice), written_(size_t(job.size()) + 1), thread_([this] { Run(); })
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
        done_.wait(lock, [this] { return finished_ >= job_.size() - job_.size() % 2; });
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
        for (qsizetype number = 2; number <= job_.size(); number += 2) {
            {
                std::lock_guard lock(mutex_);
                if (stop_)
                    return;
            }
            const bool ok = files_.Write(job_.Path(number - 1), job_.images[number - 1], job_.Text(number - 1));
            {
                std::lock_guard lock(mutex_);
                written_[size_t(number)] = ok ? 1 : 0;
                finished_ = number;
            }
            done_.notify_one();
        }
    }

    const ExportJob& job_;
    LabelFileWriter files_;     // this thread's own
    std::vector<char> written_; // by number; guarded by mutex_
    qsizetype finished_ = 0;    // the highest number written or failed; guarded by mutex_
    bool stop_ = false;         // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable done_;
    std::thread thread_;
};

LabelExportOutcome Export(const ExportJob& job, BatchFeedback* feedback)
{
    BatchFeedback silent;
    BatchFeedback& progress = feedback ? *feedback : silent;

    LabelExportOutcome result;
    result.folderReady = QDir().mkpath(job.folder);
    BatchSync batch(job.folder);
    progress.SetProgressMaximum(job.size());
    LabelFileWriter files(job.choice); // the odd numbers, or all of them without a second thread
    std::optional<EvenFileWriter> evens;
    if (job.size() > 1 && std::thread::hardware_concurrency() > 1)
        evens.emplace(job);
    for (qsizetype i = 1; i <= job.size(); ++i) {
        const bool written = evens && i % 2 == 0 ? evens->Written(i)
                                                 : files.Write(job.Path(i - 1), job.images[i - 1], job.Text(i - 1));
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

} // namespace

QString ExportedLabelPath(const QString& folder, qsizetype number)
{
    return QStringLiteral("%1/%2.jpg").arg(folder).arg(number);
}

LabelExportOutcome ExportLabelImages(const LabelImageList& images, const QString& folder, BatchFeedback* feedback)
{
    return ExportLabels(images, {}, folder, ExportChoice(), feedback);
}

LabelExportOutcome ExportLabels(const LabelImageList& images, const QList<GbkText>& texts, const QString& folder,
                                const ExportChoice& choice, BatchFeedback* feedback)
{
    QList<GbkText> named = texts;
    named.resize(images.size());
    const ExportJob job{images, texts, folder,
                        choice.names == ExportNames::Text ? ExportFileNames(named, choice)
                                                          : ExportFileNames(images.size(), choice),
                        choice};
    return Export(job, feedback);
}
