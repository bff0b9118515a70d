#pragma once
#include "BatchFeedback.h"
#include "LabelImageList.h"
#include "settings/ExportChoice.h"
#include "text/GbkText.h"

#include <QList>
#include <QString>

struct LabelExportOutcome {
    bool folderReady = false; // the folder exists (made now or before)
    int written = 0;
    int failed = 0;      // files that could not be written; the others still were
    bool synced = false; // every written file reached the disk
    QString error;       // the system's reason for the first failure

    // Every file is there, as the operator will take it away.
    bool AllWritten() const { return folderReady && failed == 0 && synced; }
};

// Writes picture i of the list as its 24-bit bitmap file, folder/i.jpg (1.jpg, 2.jpg, ...), creating
// the folder when it is missing and replacing files of the same name; files with higher
// numbers from an earlier export stay. Each file is written beside its place and renamed
// into it, so a failed write leaves the old file whole. The files are made durable with one
// sync of the batch at the end rather than one disk wait each. Progress goes to the feedback.
LabelExportOutcome ExportLabelImages(const LabelImageList& images, const QString& folder,
                                     BatchFeedback* feedback = nullptr);

// The same in the chosen format and names (ExportFileNames): texts[i] is the text of
// picture i, which text names and the captions of the vector formats take (a missing one
// reads as empty). PNG holds the picture's pixels; SVG and PDF its bars as rectangles and
// the text as the caption, a module choice.moduleMm wide. With the default choice the files
// are ExportLabelImages's, byte for byte. Every name lies inside the folder; a link or device
// at a name is treated as ExportLabelImages treats it.
LabelExportOutcome ExportLabels(const LabelImageList& images, const QList<GbkText>& texts, const QString& folder,
                                const ExportChoice& choice, BatchFeedback* feedback = nullptr);

// "<folder>/<number>.jpg"
QString ExportedLabelPath(const QString& folder, qsizetype number);
