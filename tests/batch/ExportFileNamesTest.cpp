/*
 * Checks how label texts become export file names. SafeLabelFileName turns GBK text into a stem,
 * replaces each character it does not keep with an underscore and caps the length in UTF-8 bytes.
 * ExportFileNames adds the format's extension and numbers clashing names, or numbers every label
 * when names by text are not chosen.
 */
#include "batch/ExportFileNames.h"

#include <gtest/gtest.h>

namespace {

const ExportChoice kPngByText{ExportFormat::Png, ExportNames::Text};

TEST(SafeLabelFileName, KeepsLettersDigitsAndDashUnderscoreDotAndNothingThatLeavesTheFolder)
{
    // Leading dots become underscores while a later dot stays, so no name is ".", ".." or hidden,
    // and an empty text becomes "_". Chinese characters are kept like letters.
    const struct {
        QByteArray text; // GBK, as the data table holds it
        const char* stem;
    } cases[] = {
        {"A0001", "A0001"},
        {"ab-12/x", "ab-12_x"},
        {"../../etc/passwd", "___.._etc_passwd"},
        {"...a.", "___a."},
        {"..", "__"},
        {".", "_"},
        {".hidden", "_hidden"},
        {"a.b", "a.b"},
        {"", "_"},
        {"  ", "__"},
        {"A B", "A_B"},
        {"C:\\x", "C__x"},
        {"a\nb\tc\x01", "a_b_c_"},
        {"100%*$+", "100____"},
        {QStringToGbk(QStringLiteral("批号中文01")), "批号中文01"},
        {QStringToGbk(QStringLiteral("型号:甲/乙")), "型号_甲_乙"},
        {"\xff\xff", "__"}, // not GBK: two replacement characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toHex().toStdString());
        EXPECT_EQ(SafeLabelFileName(c.text), QString::fromUtf8(c.stem));
    }
}

TEST(SafeLabelFileName, LongTextsAreCutAtACharacterSoTheNameFitsAFileSystem)
{
    const QString ascii = SafeLabelFileName(QByteArray(1000, 'A'));
    EXPECT_EQ(ascii, QString(kMaxLabelFileStemBytes, u'A'));

    // Three bytes of UTF-8 each: 66 fit in 200, the 67th would not.
    const QString chinese = SafeLabelFileName(QStringToGbk(QString(100, QChar(0x4E2D))));
    EXPECT_EQ(chinese, QString(66, QChar(0x4E2D)));
    const QStringList names = ExportFileNames(QList<GbkText>(12, QStringToGbk(QString(100, QChar(0x4E2D)))),
                                              kPngByText);
    // Even with suffixes such as "-12" and the extension, every full name stays within 255 bytes.
    for (const QString& name : names)
        EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
}

TEST(ExportFileNames, CopiesAndTextsThatBecomeAlikeCountOnWithoutTakingANameTwice)
{
    const QList<GbkText> texts = {"A1", "A1", "A1", "A/1", "A1-2", "a1", "B", "A1"};
    // Names compare without case and count on from the last number used. "a1" meets "A1" at its
    // fourth use and gets -4, and "A1-2" clashes with a name already given and becomes "A1-2-2".
    EXPECT_EQ(ExportFileNames(texts, kPngByText),
              (QStringList{"A1.png", "A1-2.png", "A1-3.png", "A_1.png", "A1-2-2.png", "a1-4.png", "B.png", "A1-5.png"}))
        << "\"a1\" and \"A1\" are one name on a stick's file system";
}

TEST(ExportFileNames, NumbersKeepTheOldBitmapNamesAndTakeTheFormatsExtensionOtherwise)
{
    const QList<GbkText> texts = {"X", "X"};
    // The default choice numbers the labels from 1 as JPEG files.
    EXPECT_EQ(ExportFileNames(texts, ExportChoice()), (QStringList{"1.jpg", "2.jpg"}));
    EXPECT_EQ(ExportFileNames(texts, {ExportFormat::Svg}), (QStringList{"1.svg", "2.svg"}));
    EXPECT_EQ(ExportFileNames(texts, {ExportFormat::Bmp, ExportNames::Text}), (QStringList{"X.bmp", "X-2.bmp"}));
    EXPECT_EQ(ExportFileNames(texts, {ExportFormat::Pdf, ExportNames::Text}), (QStringList{"X.pdf", "X-2.pdf"}));
}

} // namespace
