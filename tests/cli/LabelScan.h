#pragma once
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>

// What zbarimg reads from a label picture file, after giving the label the wide white
// quiet zone a scanner wants (a printed sheet has it around every label).
inline QString ScanLabelFile(const QString& labelFile, const QString& scratchFolder)
{
    const QImage label(labelFile, "BMP");
    if (label.isNull())
        return QStringLiteral("<not a picture: %1>").arg(labelFile);
    constexpr int margin = 40;
    QImage padded(label.width() + 2 * margin, label.height() + 2 * margin, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(margin, margin, label);
    const QString scan = scratchFolder + QStringLiteral("/scan.png");
    if (!padded.save(scan))
        return QStringLiteral("<could not save>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Scode39.enable"), scan});
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("<zbarimg did not run>");
    QString out = QString::fromLatin1(zbar.readAllStandardOutput());
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}
