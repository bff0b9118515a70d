#include "batch/LabelExport.h"
#include "batch/TableFileNames.h"

#include "TempHome.h"
#include "barcode/LabelRenderer.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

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

    const LabelImageList five = {twenty[19], twenty[18], twenty[17], twenty[16], twenty[15]};
    EXPECT_EQ(ExportLabelImages(five, folder).written, 5);
    EXPECT_EQ(home.read(QStringLiteral("barcode/1.jpg")), RenderLabelPicture("20"));
    EXPECT_EQ(home.read(QStringLiteral("barcode/6.jpg")), RenderLabelPicture("6")) << "left as it was";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 20);
}

TEST(ExportLabelImages, AnUnwritableFolderCountsEveryPictureAsFailed)
{
    TempHome home;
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
    const LabelExportOutcome outcome = ExportLabelImages({}, home.file(QStringLiteral("barcode")));
    EXPECT_TRUE(outcome.folderReady);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_TRUE(QDir(home.file(QStringLiteral("barcode"))).exists());
}

TEST(WithTableExtension, AppendsOnlyWhenTheNameDoesNotEndWithIt)
{
    const struct {
        const char* path;
        const char* extension;
        const char* saved;
    } cases[] = {
        {"/d/run1", ".TMD", "/d/run1.TMD"},
        {"/d/run1.TMD", ".TMD", "/d/run1.TMD"},
        {"/d/run1.tmd", ".TMD", "/d/run1.tmd"},
        {"/d/run1.Txm", ".TXM", "/d/run1.Txm"},
        {"/d/run1.TMD", ".TXM", "/d/run1.TMD.TXM"},
        {"/d/run1TMD", ".TMD", "/d/run1TMD.TMD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithTableExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.saved))
            << c.path;
}

} // namespace
