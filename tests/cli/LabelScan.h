#pragma once
#include "PrintedPdf.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <vector>

// What zbarimg reads from each label picture file, in the order given, after giving each
// label the wide white quiet zone a scanner wants (a printed sheet has it around every label).
// One zbarimg reads them all (ScanPictures).
inline QStringList ScanLabelFiles(const QStringList& labelFiles, const QString& scratchFolder)
{
    constexpr int margin = 40;
    std::vector<QImage> padded;
    std::vector<qsizetype> unreadable;
    for (qsizetype i = 0; i < labelFiles.size(); ++i) {
        const QImage label(labelFiles[i], "BMP");
        if (label.isNull())
            unreadable.push_back(i);
        QImage picture(label.width() + 2 * margin, label.height() + 2 * margin, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).drawImage(margin, margin, label);
        padded.push_back(picture);
    }
    QStringList texts = ScanPictures(padded, scratchFolder);
    for (const qsizetype i : unreadable)
        texts[i] = QStringLiteral("<not a picture: %1>").arg(labelFiles[i]);
    return texts;
}
