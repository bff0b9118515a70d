/*
 * Renders labels, pads them with white and has a Code 39 reader decode them. The check is that a
 * scanner reads back the label's text, or, with options, that text plus its check character or its
 * Full ASCII pairs. ScanBack saves each label as a PNG in a temporary folder and runs zbarimg on
 * it. ScanBackFullAscii instead decodes in memory with ZXing in extended mode, the only reader
 * here that turns the pairs back into lower case and symbols.
 */
#include "barcode/LabelRenderer.h"

#define ZX_USE_UTF8
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace {

// A scanner wants a wide quiet zone; the label keeps only six pixels of it, as printed
// sheets put white cell margins around every label.
QImage PaddedWithWhite(const QImage& label, int margin)
{
    // The label goes in the middle, with margin white pixels on every side.
    QImage padded(label.width() + 2 * margin, label.height() + 2 * margin, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(margin, margin, label);
    return padded;
}

// What ZXing in Full ASCII mode reads from the label picture (zbarimg 0.23 takes its
// "ascii" setting but still reports the pairs).
QString ScanBackFullAscii(const QByteArray& text, const LabelOptions& options)
{
    // 40 pixels of white give the reader its quiet zone. Grey-scale leaves one luminance byte per
    // pixel, which matches the Lum view.
    const QImage label = PaddedWithWhite(QImage::fromData(RenderLabelPicture(text, 96, options), "BMP"), 40)
                             .convertToFormat(QImage::Format_Grayscale8);
    // The row stride is passed because a QImage row can be longer in bytes than its width.
    const ZXing::ImageView view(label.constBits(), label.width(), label.height(), ZXing::ImageFormat::Lum,
                                int(label.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(
        view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code39).setTryCode39ExtendedMode(true));
    // A failed read returns a marker no test text equals, so the failing comparison shows a
    // readable value.
    return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("<not read>");
}

// The text zbarimg reads from the label picture of text, or the error it gave.
QString ScanBack(const QByteArray& text, const QString& folder, int index, const LabelOptions& options = {},
                 bool fullAsciiReader = false)
{
    if (fullAsciiReader)
        return ScanBackFullAscii(text, options);
    const QImage label = QImage::fromData(RenderLabelPicture(text, 96, options), "BMP");
    // The index gives each label its own file in the folder.
    const QString file = QStringLiteral("%1/label%2.png").arg(folder).arg(index);
    if (!PaddedWithWhite(label, 40).save(file))
        return QStringLiteral("<could not save>");
    QProcess zbar;
    // -Sdisable turns every symbology off and -Scode39.enable turns Code 39 back on, so no other
    // format can claim the image; --raw prints the data alone.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Scode39.enable"), file});
    // waitForFinished also returns false when the program cannot be started.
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
    // The 43 characters Code 39 encodes directly, all in one label.
    const QByteArray allSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%";
    const QByteArray cases[] = {
        "0",         "1234567890",   "ABC123", "HELLO WORLD", allSymbols,
        "AB000123X", "SN-2026/12.5", "$+%",    "A",           "12345678901235",
    };
    int index = 0;
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ScanBack(text, folder.path(), index++), QString::fromLatin1(text));
    }
}

TEST(ScanBack, LabelsMadeWithOptionsDecodeToWhatTheirBarsCarry)
{
    struct Case {
        QByteArray text;
        LabelOptions options;
        bool fullAsciiReader;
        QByteArray read;
    };
    // Options combine: with `all`, "ab" is checked over the pair characters +A+B, not over the two
    // letters.
    const LabelOptions check{.checkCharacter = true, .showCheckCharacter = true};
    const LabelOptions ascii{.fullAscii = true};
    const LabelOptions standard{.ratio = BarRatio::TwoAndAHalf, .quietZone = 10};
    const LabelOptions all{.checkCharacter = true,
                           .showCheckCharacter = true,
                           .fullAscii = true,
                           .ratio = BarRatio::Three,
                           .quietZone = 10};
    const Case cases[] = {
        // A reader reports the check character as part of the data.
        {"CODE39", check, false, "CODE39W"},
        {"HELLO WORLD", check, false, "HELLO WORLD."},
        {"ABC123", {.checkCharacter = true, .ratio = BarRatio::Three}, false, "ABC123$"},
        {"ab-12/x", ascii, true, "ab-12/x"},
        {"ab-12/x", ascii, false, "+A+B-12/O+X"}, // a plain reader sees the pairs
        {"Part #7: {ok}", ascii, true, "Part #7: {ok}"},
        {"SN-2026/12.5", standard, false, "SN-2026/12.5"},
        {"0009", {.ratio = BarRatio::TwoAndAHalf}, false, "0009"},
        {"$+%", {.ratio = BarRatio::Three}, false, "$+%"},
        {"A", {.quietZone = 10}, false, "A"},
        // "ab": +A+B and 41 + 10 + 41 + 11 = 103 = 2*43 + 17 -> H
        {"ab", all, true, "abH"},
        {"x-1", all, false, "+X-1P"}, // 41 + 33 + 36 + 1 = 111 = 2*43 + 25 -> P
    };
    QTemporaryDir folder;
    int index = 0;
    for (const Case& c : cases) {
        // The trace names the reader so the two "ab-12/x" cases can be told apart.
        SCOPED_TRACE(c.text.toStdString() + (c.fullAsciiReader ? " (Full ASCII reader)" : ""));
        EXPECT_EQ(ScanBack(c.text, folder.path(), index++, c.options, c.fullAsciiReader), QString::fromLatin1(c.read));
    }
}
