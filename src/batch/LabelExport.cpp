#include "LabelExport.h"

#include "fileio/FileReplacing.h"

#include <QDir>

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
        if (WriteFileReplacing(ExportedLabelPath(folder, i), images[i - 1]))
            ++result.written;
        else
            ++result.failed;
        progress.SetProgress(i + 1);
    }
    progress.SetProgress(0);
    return result;
}
