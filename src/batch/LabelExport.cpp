#include "LabelExport.h"

#include <QDir>
#include <QSaveFile>

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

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
    progress.SetProgressMaximum(images.size());
    for (qsizetype i = 1; i <= images.size(); ++i) {
        if (WriteWhole(ExportedLabelPath(folder, i), images[i - 1]))
            ++result.written;
        else
            ++result.failed;
        progress.SetProgress(i + 1);
    }
    progress.SetProgress(0);
    return result;
}
