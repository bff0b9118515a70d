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
    LabelFileWriter(const ExportChoice& choice, const BatchSync& batch) : choice_(choice), batch_(batch) {}

    bool Write(const QString& name, const QImage& label, const GbkText& text)
    {
        if (!encoded_ || !SameFile(choice_, label, text, key_, text_)) {
            bytes_ = EncodeLabel(choice_, label, text);
            key_ = label.cacheKey();
            text_ = text;
            encoded_ = true;
        }
        QString error;
        if (bytes_.isEmpty())
            error = QStringLiteral("the picture could not be encoded");
        else if (WriteFileReplacing(batch_, name, bytes_, &error))
            return true;
        if (firstError_.isEmpty())
            firstError_ = error;
        return false;
    }
    const QString& firstError() const { return firstError_; }

    // Whether a label's file has the same bytes as the one made from picture `key` and `text`:
    // only the vector formats draw the text, the pictures alone decide the others.
    static bool SameFile(const ExportChoice& choice, const QImage& label, const GbkText& text, qint64 key,
                         const GbkText& keyText)
    {
        return label.cacheKey() == key && (!choice.IsVector() || text == keyText);
    }

private:
    ExportChoice choice_;
    const BatchSync& batch_;
    QString firstError_;
    bool encoded_ = false;
    qint64 key_ = 0;
    GbkText text_;
    QByteArray bytes_;
};

// Which files a second thread writes: every other run of copies that share their bytes, a
// long run cut into pieces so that both threads still have work. Each run's file is then
// encoded once, by the one thread that writes the run, where handing out every other file
// had both threads encode every label. By number from 1; 1 for the second thread's.
std::vector<char> SecondThreadFiles(const ExportJob& job)
{
    constexpr qsizetype kLongestRun = 16;
    std::vector<char> second(size_t(job.size()) + 1, 0);
    bool theirs = false;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < job.size(); ++i) {
        if (i > 0
            && (i - runStart >= kLongestRun
                || !LabelFileWriter::SameFile(job.choice, job.images[i], job.Text(i), job.images[runStart].cacheKey(),
                                              job.Text(runStart)))) {
            theirs = !theirs;
            runStart = i;
        }
        second[size_t(i) + 1] = theirs ? 1 : 0;
    }
    return second;
}

// Writes its share of the files (SecondThreadFiles) in a thread of its own while the export
// writes the others; the export reads each outcome in number order, so its progress and
// counts are a serial export's.
class SecondFileWriter {
public:
    SecondFileWriter(const ExportJob& job, const BatchSync& batch, std::vector<char> mine)
        : job_(job), files_(job.choice, batch), mine_(std::move(mine)), written_(mine_.size()), last_(LastOf(mine_)),
          thread_([this] { Run(); })
    {}
    ~SecondFileWriter()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        thread_.join();
    }
    SecondFileWriter(const SecondFileWriter&) = delete;
    SecondFileWriter& operator=(const SecondFileWriter&) = delete;

    bool Writes(qsizetype number) const { return mine_[size_t(number)] != 0; }

    // The reason of this thread's first failure; read once the thread is done.
    QString FirstError()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_ >= last_; });
        return files_.firstError();
    }

    // Whether file `number` (one of this thread's) was written, waiting for it.
    bool Written(qsizetype number)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this, number] { return finished_ >= number; });
        return written_[size_t(number)] != 0;
    }

private:
    static qsizetype LastOf(const std::vector<char>& mine)
    {
        for (size_t number = mine.size(); number-- > 0;)
            if (mine[number] != 0)
                return qsizetype(number);
        return 0;
    }

    void Run()
    {
        for (qsizetype number = 1; number <= job_.size(); ++number) {
            if (!Writes(number))
                continue;
            {
                std::lock_guard lock(mutex_);
                if (stop_)
                    return;
            }
            const bool ok = files_.Write(job_.names[number - 1], job_.images[number - 1], job_.Text(number - 1));
            {
                std::lock_guard lock(mutex_);
                written_[size_t(number)] = ok ? 1 : 0;
                finished_ = number;
            }
            done_.notify_one();
        }
    }

    const ExportJob& job_;
    LabelFileWriter files_;        // this thread's own
    const std::vector<char> mine_; // by number
    std::vector<char> written_;    // by number; guarded by mutex_
    const qsizetype last_;         // the highest number of mine_
    qsizetype finished_ = 0;       // the highest number written or failed; guarded by mutex_
    bool stop_ = false;            // guarded by mutex_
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
    LabelFileWriter files(job.choice, batch); // all but the second thread's
    std::optional<SecondFileWriter> second;
    if (job.size() > 1 && std::thread::hardware_concurrency() > 1)
        second.emplace(job, batch, SecondThreadFiles(job));
    for (qsizetype i = 1; i <= job.size(); ++i) {
        const bool written = second && second->Writes(i)
                                 ? second->Written(i)
                                 : files.Write(job.names[i - 1], job.images[i - 1], job.Text(i - 1));
        if (written)
            ++result.written;
        else
            ++result.failed;
        progress.SetProgress(i + 1);
    }
    result.error = files.firstError();
    if (second && result.error.isEmpty())
        result.error = second->FirstError();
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
