/*
 * Tests exporting label pictures to a folder. ExportLabelImages writes each picture as a numbered
 * file holding the renderer's own bytes. ExportLabels also takes one text per label, a format (the
 * default bitmap files, PNG, SVG or PDF) and a naming rule. Every test works inside its own
 * TempHome folder, renders pictures with RenderLabelImage and compares the files with
 * RenderLabelPicture. The SVG and PDF checks turn the files back into 300-dpi rasters with
 * command-line tools and scan the bars with zbarimg, so those tools must be on the path.
 */
#include "batch/LabelExport.h"
#include "batch/TableFileNames.h"

#include "TempHome.h"
#include "barcode/LabelRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Builds pictures for the texts "1" to count, in order, so picture i (counting from 1) is the
// rendering of the number i.
LabelImageList Labels(int count)
{
    LabelImageList labels;
    for (int i = 1; i <= count; ++i)
        labels.append(RenderLabelImage(QByteArray::number(i)));
    return labels;
}

TEST(ExportLabelImages, WritesEveryPictureUnchangedAndKeepsHigherNumbers)
{
    TempHome home;
    const QString folder = home.file(QStringLiteral("barcode"));
    const LabelImageList twenty = Labels(20);

    const LabelExportOutcome first = ExportLabelImages(twenty, folder);
    EXPECT_TRUE(first.folderReady);
    EXPECT_EQ(first.written, 20);
    EXPECT_EQ(first.failed, 0);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(home.read(QStringLiteral("barcode/%1.jpg").arg(i)), RenderLabelPicture(QByteArray::number(i))) << i;

    // The second export gets labels 20 down to 16 and overwrites 1.jpg to 5.jpg, so 1.jpg now
    // holds label 20. Files 6.jpg to 20.jpg from the first export stay, which keeps the folder at
    // 20 files.
    const LabelImageList five = {twenty[19], twenty[18], twenty[17], twenty[16], twenty[15]};
    EXPECT_EQ(ExportLabelImages(five, folder).written, 5);
    EXPECT_EQ(home.read(QStringLiteral("barcode/1.jpg")), RenderLabelPicture("20"));
    EXPECT_EQ(home.read(QStringLiteral("barcode/6.jpg")), RenderLabelPicture("6")) << "left as it was";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 20);
}

// The copies of a label share one picture, as a label run makes them: runs of copies are
// shared out between the export's threads whole (a long one in pieces), and every file still
// gets its own label's bytes, its vector caption its own text even where two texts share a
// picture.
TEST(ExportLabels, CopiesSharingAPictureEachGetTheirOwnLabelsFile)
{
    TempHome home;
    LabelImageList pictures;
    QList<GbkText> texts;
    // Runs of 3, 1, 40 and 2 copies give 46 pictures. The copies of a run append the same QImage,
    // so they share its data.
    const std::pair<const char*, int> runs[] = {{"R3", 3}, {"R1", 1}, {"R40", 40}, {"R2", 2}};
    for (const auto& [text, copies] : runs) {
        const QImage picture = RenderLabelImage(text);
        for (int copy = 0; copy < copies; ++copy) {
            pictures.append(picture);
            texts.append(text);
        }
    }
    const QString bitmaps = home.file(QStringLiteral("bmp"));
    const LabelExportOutcome outcome = ExportLabelImages(pictures, bitmaps);
    EXPECT_TRUE(outcome.AllWritten());
    EXPECT_EQ(outcome.written, int(pictures.size()));
    // Files are numbered from 1 in list order, so file i must hold the bytes for texts[i - 1].
    // ASSERT stops at the first mismatch rather than reporting all 46.
    for (int i = 1; i <= pictures.size(); ++i)
        ASSERT_EQ(home.read(QStringLiteral("bmp/%1.jpg").arg(i)), RenderLabelPicture(texts[i - 1])) << i;

    // One picture under two texts: the same bars, two captions.
    const QList<GbkText> captions = {"SAME", "SAME", "OTHER", "OTHER"};
    // Four copies of the "R3" picture, so each caption in the SVG must come from the text list,
    // not from the picture.
    const LabelImageList one(4, pictures.front());
    ASSERT_TRUE(ExportLabels(one, captions, home.file(QStringLiteral("svg")), {ExportFormat::Svg}).AllWritten());
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(home.read(QStringLiteral("svg/%1.svg").arg(i)).contains(">" + captions[i - 1] + "</text>")) << i;
}

TEST(ExportLabelImages, AnUnwritableFolderCountsEveryPictureAsFailed)
{
    TempHome home;
    // A plain file sits at the folder path, so the folder cannot be made. Every picture then
    // counts as failed, and the file's content must be left as it was.
    home.write(QStringLiteral("barcode"), "a file where the folder should be");
    const LabelExportOutcome outcome = ExportLabelImages(Labels(3), home.file(QStringLiteral("barcode")));
    EXPECT_FALSE(outcome.folderReady);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(outcome.failed, 3);
    EXPECT_EQ(home.read(QStringLiteral("barcode")), QByteArray("a file where the folder should be"));
}

TEST(ExportLabelImages, AnEmptyListStillMakesTheFolder)
{
    TempHome home;
    // Even with nothing to write, the folder is created and folderReady reports it.
    const LabelExportOutcome outcome = ExportLabelImages({}, home.file(QStringLiteral("barcode")));
    EXPECT_TRUE(outcome.folderReady);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_TRUE(QDir(home.file(QStringLiteral("barcode"))).exists());
}

// ---------------------------------------------------------------- formats and names

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds. A missing, hung or crashed tool yields a marker string instead of
    // output, so any comparison using it fails with a readable message. Only the exit status is
    // checked, not the exit code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<%1 did not run>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// What zbarimg reads from a raster of a label, given the wide white margin a label has on
// a page.
QString ScanRaster(const QString& rasterFile, const QString& scratch)
{
    const QImage raster(rasterFile);
    if (raster.isNull())
        return QStringLiteral("<no raster: %1>").arg(rasterFile);
    // The raster is redrawn onto a white RGB32 image with 80 pixels on each side, which gives the
    // scanner the empty space a label has on a page.
    constexpr int margin = 80;
    QImage padded(raster.width() + 2 * margin, raster.height() + 2 * margin, QImage::Format_RGB32);
    padded.fill(Qt::white);
    {
        QPainter painter(&padded);
        painter.drawImage(margin, margin, raster);
    }
    const QString scan = scratch + QStringLiteral("/scan.png");
    if (!padded.save(scan))
        return QStringLiteral("<could not save>");
    // Only Code 39 decoding is enabled, and --raw prints the decoded text alone, so the result
    // compares directly with the label text.
    return RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                               QStringLiteral("-Sdisable"), QStringLiteral("-Scode39.enable"), scan});
}

// "A0001" appears twice, so text naming must tell two files apart. "SN-42/X" holds a slash, which
// cannot stand in a file name.
const QList<GbkText> kTexts = {"A0001", "A0001", "SN-42/X", "7"};

LabelImageList Pictures(const QList<GbkText>& texts)
{
    LabelImageList pictures;
    for (const GbkText& text : texts)
        pictures.append(RenderLabelImage(text));
    return pictures;
}

TEST(ExportLabels, PngHoldsTheBitmapsPixelsAndTheDefaultChoiceIsTheOldExport)
{
    TempHome home;
    const LabelImageList pictures = Pictures(kTexts);
    const QString bitmaps = home.file(QStringLiteral("bmp"));
    const QString pngs = home.file(QStringLiteral("png"));
    // ExportChoice() is the default choice, and its files must match byte for byte what the plain
    // image export writes.
    ASSERT_TRUE(ExportLabels(pictures, kTexts, bitmaps, ExportChoice()).AllWritten());
    ASSERT_TRUE(ExportLabels(pictures, kTexts, pngs, {ExportFormat::Png}).AllWritten());
    for (int i = 1; i <= kTexts.size(); ++i) {
        SCOPED_TRACE(i);
        const QByteArray bitmap = home.read(QStringLiteral("bmp/%1.jpg").arg(i));
        EXPECT_EQ(bitmap, RenderLabelPicture(kTexts[i - 1])) << "the default writes what it always wrote";
        const QByteArray png = home.read(QStringLiteral("png/%1.png").arg(i));
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        // Both decodes are converted to RGB32, so the pixel comparison does not depend on the
        // stored format. The default files are decoded as BMP and must parse.
        const QImage fromPng = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        const QImage fromBitmap = QImage::fromData(bitmap, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(fromBitmap.isNull());
        EXPECT_EQ(fromPng, fromBitmap);
        // The PNG must also be smaller than a tenth of the bitmap file.
        EXPECT_LT(png.size(), bitmap.size() / 10);
    }
}

TEST(ExportLabels, SvgAndPdfScanBackAt300DpiAndMeasureTheModuleWidth)
{
    TempHome home;
    const LabelImageList pictures = Pictures(kTexts);
    const QString folder = home.file(QStringLiteral("barcode"));
    // "SN-42/X": 3 + 13 (start) + 7 * 13 + 12 (stop) + 3 = 122 modules of 0.33 mm.
    const double width = 122 * 0.33;
    for (const ExportFormat format : {ExportFormat::Svg, ExportFormat::Pdf}) {
        // Text naming with 0.33 mm modules. The SVG width and the PDF page follow from the module
        // count, here 122 × 0.33 = 40.26 mm.
        const ExportChoice choice{format, ExportNames::Text, 0.33};
        ASSERT_TRUE(ExportLabels(pictures, kTexts, folder, choice).AllWritten());
        // The slash in the text becomes an underscore in the file name.
        const QString file = folder + QStringLiteral("/SN-42_X.") + ExportFormatName(format);
        const QString raster = home.file(QStringLiteral("raster-") + ExportFormatName(format));
        if (format == ExportFormat::Svg) {
            const QByteArray svg = home.read(QStringLiteral("barcode/SN-42_X.svg"));
            EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1mm\"").arg(width).toUtf8())) << svg.constData();
            EXPECT_TRUE(svg.contains(">SN-42/X</text>")) << "the caption is text";
            // Renders at 300 dpi on a white background into raster plus ".png", the file
            // ScanRaster reads below.
            RunTool(QStringLiteral("rsvg-convert"),
                    {QStringLiteral("-d"), QStringLiteral("300"), QStringLiteral("-p"), QStringLiteral("300"),
                     QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                     raster + QStringLiteral(".png"), file});
        } else {
            const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
            const QRegularExpressionMatch size =
                QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x")).match(info);
            ASSERT_TRUE(size.hasMatch()) << info.toStdString();
            // PDF pages here are whole points; the label is centred on the next one up.
            EXPECT_EQ(size.captured(1).toDouble(), std::ceil(width / 25.4 * 72)) << "points";
            EXPECT_EQ(RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}), QStringLiteral("SN-42/X"));
            // With -singlefile, pdftoppm adds ".png" to the raster name itself, so both branches
            // leave the same file for the scan.
            RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), file, raster});
        }
        EXPECT_EQ(ScanRaster(raster + QStringLiteral(".png"), home.path()), QStringLiteral("SN-42/X"))
            << ExportFormatName(format).toStdString();
    }
    // The second "A0001" label gets a "-2" suffix, while the first keeps the plain name.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/A0001-2.pdf")));

    // A caption beyond ASCII takes a system font, embedded.
    const QList<GbkText> chinese = {QStringToGbk(QStringLiteral("批号7"))};
    ASSERT_TRUE(ExportLabels(Pictures(chinese), chinese, folder, {ExportFormat::Pdf, ExportNames::Text}).AllWritten());
    EXPECT_EQ(RunTool(QStringLiteral("pdftotext"), {folder + QStringLiteral("/批号7.pdf"), QStringLiteral("-")}),
              QStringLiteral("批号7"));
}

TEST(ExportLabels, TextNamesStayInTheFolderAndReplaceALinkRatherThanFollowIt)
{
    TempHome home;
    const QString folder = home.file(QStringLiteral("barcode"));
    ASSERT_TRUE(QDir().mkpath(folder));
    home.write(QStringLiteral("outside.png"), "not a label");
    // A link named as the "A B" label's file points outside the folder. The export must write a
    // regular file in its place and leave outside.png untouched.
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("outside.png")), folder + QStringLiteral("/A_B.png")));
    // Each text tries to escape the folder or break a name: a parent path, an absolute path, "..",
    // a space, non-ASCII text with a space, and an empty text.
    const QList<GbkText> texts = {"../outside", "/etc/x", "..", "A B", QStringToGbk(QStringLiteral("中文 批号")), ""};

    const LabelExportOutcome outcome = ExportLabels(Pictures(texts), texts, folder,
                                                    {ExportFormat::Png, ExportNames::Text});
    EXPECT_TRUE(outcome.AllWritten()) << outcome.error.toStdString();
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    // The sorted names show the mapping. Slashes, dots and spaces become underscores ("../outside"
    // gives "___outside", ".." gives "__", the empty text gives "_"), and non-ASCII characters
    // stay.
    EXPECT_EQ(names, (QStringList{"A_B.png", "_.png", "__.png", "___outside.png", "_etc_x.png", "中文_批号.png"}));
    // Nothing new appears beside the folder in the home directory.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"barcode", "outside.png"}));
    EXPECT_EQ(home.read(QStringLiteral("outside.png")), QByteArray("not a label"));
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/A_B.png")).isSymLink());
}

TEST(WithTableExtension, AppendsOnlyWhenTheNameDoesNotEndWithIt)
{
    // Each case gives a path, the extension to add and the expected result. The suffix check
    // ignores letter case ("run1.tmd" and "run1.Txm" gain nothing), looks only at the end
    // ("run1.TMD" with .TXM gains .TXM) and includes the dot ("run1TMD" gains .TMD).
    const struct {
        const char* path;
        const char* extension;
        const char* saved;
    } cases[] = {
        {"/d/run1", ".TMD", "/d/run1.TMD"},         {"/d/run1.TMD", ".TMD", "/d/run1.TMD"},
        {"/d/run1.tmd", ".TMD", "/d/run1.tmd"},     {"/d/run1.Txm", ".TXM", "/d/run1.Txm"},
        {"/d/run1.TMD", ".TXM", "/d/run1.TMD.TXM"}, {"/d/run1TMD", ".TMD", "/d/run1TMD.TMD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithTableExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.saved))
            << c.path;
}

} // namespace
