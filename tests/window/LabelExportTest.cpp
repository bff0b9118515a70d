/*
 * Checks the export command. The session's label images are written into a "barcode" folder in the
 * fixture's home, beside the program. Each file is named by its 1-based position, and the folder
 * is then handed to the shell fake to open. Under the default choice the files carry a ".jpg" name
 * but hold 24-bit BMP bytes. The tests also cover a second, smaller export over the first, a
 * changed current folder, an empty list, one unwritable file, and the format taken from the
 * settings store.
 */
#include "CommandFixture.h"
#include "picture/Bmp24.h"
#include "settings/ExportChoice.h"

#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

using LabelExportTest = CommandFixture;

// The pictures of a label run: rows "1" ... "rows", copies of each one after another.
LabelImageList LabelRun(int rows, int copies)
{
    // Pictures are appended row by row, with each row's copies together. Index (row-1)*copies+copy
    // holds that picture, so LabelRun(5, 4) gives 20 pictures and index 4 (file 5.jpg) is the
    // first copy of row 2.
    LabelImageList pictures;
    for (int row = 1; row <= rows; ++row)
        for (int copy = 0; copy < copies; ++copy)
            pictures.append(RenderLabelImage(GbkText(QByteArray::number(row))));
    return pictures;
}

QStringList ExportedFiles(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    // Orders names by the number before the first dot, so "10.jpg" follows "9.jpg" as it does in
    // Numbered. A name without a leading number reads as 0.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.section('.', 0, 0).toInt() < b.section('.', 0, 0).toInt();
    });
    return names;
}

// Builds the expected names "1.jpg" to "count.jpg" in numeric order.
QStringList Numbered(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QString("%1.jpg").arg(i));
    return names;
}

TEST_F(LabelExportTest, WritesEveryPictureUnchangedAndOpensTheFolder)
{
    session.labelImages() = LabelRun(5, 4);
    window->SetToolbarEnables(ToolbarEnableSets::kLabelGeneration);
    Click(kToolbarExport);

    const QString folder = home.file("barcode");
    // Five rows of four copies give exactly 20 files and no others.
    ASSERT_EQ(ExportedFiles(folder), Numbered(20));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i + 1);
        const QByteArray bytes = home.read(QString("barcode/%1.jpg").arg(i + 1));
        EXPECT_TRUE(bytes.startsWith("BM"));
        // The bytes must equal the BMP encoding of the session picture at the same index, so the
        // picture is written unchanged.
        EXPECT_EQ(bytes, EncodeBmp24(session.labelImages()[i]));
    }
    // Copies follow their row: the fifth file is the first copy of the second row.
    EXPECT_NE(home.read("barcode/4.jpg"), home.read("barcode/5.jpg"));
    // Files 5 and 8 are copies 1 and 4 of row 2, so their bytes match.
    EXPECT_EQ(home.read("barcode/5.jpg"), home.read("barcode/8.jpg"));
    EXPECT_EQ(shell.opened, QStringList{folder});
    // The progress bar is back at 0 once the export ends.
    EXPECT_EQ(window->controls().progressBar->value(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(LabelExportTest, ASmallerExportLeavesTheHigherNumbers)
{
    session.labelImages() = LabelRun(5, 4);
    // The first export of 20 files leaves numbers 6 to 20 behind for the second export, which
    // writes only 5.
    commands->ExportLabelImages();
    const QByteArray old20 = home.read("barcode/20.jpg");
    const QByteArray old6 = home.read("barcode/6.jpg");

    session.labelImages().clear();
    for (int i = 0; i < 5; ++i)
        session.labelImages().append(RenderLabelImage(GbkText("NEW")));
    commands->ExportLabelImages();

    ASSERT_EQ(ExportedFiles(home.file("barcode")), Numbered(20));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(home.read(QString("barcode/%1.jpg").arg(i)), RenderLabelPicture(GbkText("NEW"))) << i;
    // Only files 1 to 5 are rewritten. The older export's files above that number keep their
    // bytes.
    EXPECT_EQ(home.read("barcode/6.jpg"), old6);
    EXPECT_EQ(home.read("barcode/20.jpg"), old20);
    // The folder is opened once per export.
    EXPECT_EQ(shell.opened.size(), 2);
}

// A file dialog may leave the process in another folder; the export still goes beside
// the program.
TEST_F(LabelExportTest, TheFolderIsBesideTheProgramWhateverTheCurrentFolder)
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // The previous folder is restored right after the export, so later tests run in the usual
    // folder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    session.labelImages() = LabelRun(1, 2);
    commands->ExportLabelImages();
    QDir::setCurrent(previous);

    EXPECT_EQ(ExportedFiles(home.file("barcode")), Numbered(2));
    // Nothing may be created under the process's current folder.
    EXPECT_FALSE(QDir(elsewhere.filePath("barcode")).exists());
    EXPECT_EQ(shell.opened, QStringList{home.file("barcode")});
}

TEST_F(LabelExportTest, AnEmptyListWritesNothingAndStillOpensTheFolder)
{
    commands->ExportLabelImages();
    // Even with nothing to write, the folder is created and opened, and no message appears.
    EXPECT_TRUE(QDir(home.file("barcode")).exists());
    EXPECT_TRUE(ExportedFiles(home.file("barcode")).isEmpty());
    EXPECT_EQ(shell.opened, QStringList{home.file("barcode")});
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(window->controls().progressBar->value(), 0);
    // A QProgressBar whose maximum is 0 shows a busy animation, so a positive maximum proves the
    // bar is left idle.
    EXPECT_GT(window->controls().progressBar->maximum(), 0) << "no busy indicator";
}

// A picture that cannot be written would leave an older export's file under its number.
TEST_F(LabelExportTest, APictureThatCannotBeWrittenIsSkippedAndReported)
{
    // A folder named 2.jpg makes writing the second picture fail, while pictures 1 and 3 can still
    // be written.
    ASSERT_TRUE(QDir().mkpath(home.file("barcode/2.jpg")));
    session.labelImages() = LabelRun(1, 3);
    commands->ExportLabelImages();

    EXPECT_EQ(home.read("barcode/1.jpg"), RenderLabelPicture(GbkText("1")));
    EXPECT_EQ(home.read("barcode/3.jpg"), RenderLabelPicture(GbkText("1"))) << "the loop goes on";
    // A single message reports the failure, however many pictures failed.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, "信息：");
    EXPECT_EQ(prompts.messages[0].text, "抱歉~ 部分条码图片导出失败!");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(shell.opened.size(), 1);
}

// The 导出 page's choice is read as the button is pressed.
TEST_F(LabelExportTest, WritesInTheFormatTheSettingsChose)
{
    // The choice is stored before the command runs, and the default is stored back afterwards so
    // other tests export BMP again.
    ASSERT_TRUE(ExportChoiceStore().Store({ExportFormat::Png, ExportNames::Number}));
    session.labelImages() = LabelRun(2, 2);
    commands->ExportLabelImages();
    ASSERT_TRUE(ExportChoiceStore().Store(ExportChoice()));

    const QString folder = home.file("barcode");
    EXPECT_EQ(ExportedFiles(folder), (QStringList{"1.png", "2.png", "3.png", "4.png"}));
    // Both sides are converted to RGB32 because a decoded PNG may come back in a different image
    // format from the session's picture.
    EXPECT_EQ(QImage(folder + "/3.png").convertToFormat(QImage::Format_RGB32),
              session.labelImages()[2].convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
