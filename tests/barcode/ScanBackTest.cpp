#include "barcode/LabelRenderer.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A scanner wants a wide quiet zone; the label keeps only six pixels of it, as printed
// sheets put white cell margins around every label.
QImage PaddedWithWhite(const QImage& label, int margin)
{
    QImage padded(label.width() + 2 * margin, label.height() + 2 * margin, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(margin, margin, label);
    return padded;
}

// The text zbarimg reads from the label picture of text, or the error it gave.
QString ScanBack(const QByteArray& text, const QString& folder, int index)
{
    const QImage label = QImage::fromData(RenderLabelPicture(text), "BMP");
    const QString file = QStringLiteral("%1/label%2.png").arg(folder).arg(index);
    if (!PaddedWithWhite(label, 40).save(file))
        return QStringLiteral("<could not save>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                QStringLiteral("-Scode39.enable"), file});
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("<zbarimg did not run: install zbar-tools>");
    QString out = QString::fromLatin1(zbar.readAllStandardOutput());
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

} // namespace

TEST(ScanBack, LabelsDecodeToTheirOwnText)
{
    QTemporaryDir folder;
    const QByteArray allSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%";
    const QByteArray cases[] = {
        "0", "1234567890", "ABC123", "HELLO WORLD", allSymbols, "AB000123X", "SN-2026/12.5",
        "$+%", "A", "12345678901235",
    };
    int index = 0;
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ScanBack(text, folder.path(), index++), QString::fromLatin1(text));
    }
}
