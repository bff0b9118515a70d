#include "TableDescription.h"
#include "TempHome.h"
#include "picture/Bmp24.h"
#include "table/file/TableFile.h"
#include "table/file/TableFileModel.h"
#include "table/file/TableFileReader.h"
#include "table/file/TableFileWriter.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A label as a run draws it: black on white, different for every serial.
QImage TwoColourLabel(int serial)
{
    QImage label(60, 24, QImage::Format_RGB32);
    label.fill(Qt::white);
    QPainter painter(&label);
    painter.fillRect(2 + serial % 7, 2, 3 + serial % 5, 20, Qt::black);
    painter.fillRect(30, 4 + serial % 9, 20, 3, Qt::black);
    return label;
}

QImage Colourful()
{
    QImage image(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 28, y * 36, 99));
    return image;
}

QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

constexpr int kCopies = 4;

// Labels of six serials, four copies each sharing one picture as a run leaves them, one
// label a row; then the first label once more, far from its copies, and a colourful picture.
std::unique_ptr<CGridCtrl> SheetOfCopies()
{
    auto sheet = CreateDesignedTable(LayoutTableDesign());
    sheet->SetColumnCount(kCopies);
    sheet->SetRowCount(8);
    for (int column = 0; column < kCopies; ++column)
        SetColumnKind(*sheet, column, 6);
    for (int row = 0; row < 6; ++row) {
        const QImage label = TwoColourLabel(row);
        for (int column = 0; column < kCopies; ++column)
            sheet->SetCellPicture(row, column, label);
    }
    sheet->SetCellPicture(6, 2, TwoColourLabel(0));
    sheet->SetCellPicture(7, 1, Colourful());
    return sheet;
}

} // namespace

TEST(TableFilePictures, CopiesShareOnePictureAtOneBitAndEveryCellKeepsItsBytes)
{
    auto original = SheetOfCopies();
    TempHome home;
    const QString path = home.file("copies.TXM");
    ASSERT_TRUE(SaveTableFile(*original, path));
    const QByteArray bytes = home.read("copies.TXM");

    std::vector<std::string> descriptions;
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "bytes");
        auto loaded = CreateDesignedTable(LayoutTableDesign());
        ASSERT_TRUE(fromFile ? LoadTableFile(*loaded, path) : LoadTableFromBytes(*loaded, bytes));

        for (int row = 0; row < loaded->GetRowCount(); ++row)
            for (int column = 0; column < kCopies; ++column)
                EXPECT_EQ(loaded->GetCellPictureBytes(row, column), original->GetCellPictureBytes(row, column))
                    << row << "," << column;

        for (int row = 0; row < 6; ++row) {
            const QImage first = loaded->GetCellPicture(row, 0);
            EXPECT_EQ(first.format(), QImage::Format_Mono) << row;
            EXPECT_EQ(Rgb32(first), TwoColourLabel(row)) << row;
            for (int column = 1; column < kCopies; ++column)
                EXPECT_EQ(loaded->GetCellPicture(row, column).cacheKey(), first.cacheKey()) << row << "," << column;
            if (row > 0)
                EXPECT_NE(first.cacheKey(), loaded->GetCellPicture(row - 1, 0).cacheKey()) << row;
        }
        // Equal bytes share wherever they lie in the file.
        EXPECT_EQ(loaded->GetCellPicture(6, 2).cacheKey(), loaded->GetCellPicture(0, 0).cacheKey());

        const QImage colourful = loaded->GetCellPicture(7, 1);
        EXPECT_EQ(colourful.format(), QImage::Format_RGB32);
        EXPECT_EQ(colourful, Colourful());

        descriptions.push_back(DescribeTable(*loaded));
    }
    EXPECT_EQ(descriptions[0], descriptions[1]);
}

TEST(TableFilePictures, AFileCutShortOnDiskLeavesTheTableAsItWas)
{
    TempHome home;
    const QString path = home.file("cut.TXM");
    ASSERT_TRUE(SaveTableFile(*SheetOfCopies(), path));
    const QByteArray whole = home.read("cut.TXM");
    const qsizetype lengths[] = {0, 11, 300, 476 + 40, whole.size() / 2, whole.size() - 1};
    for (const qsizetype length : lengths) {
        ASSERT_TRUE(home.write("cut.TXM", whole.left(length)));
        auto table = SheetOfCopies();
        const std::string before = DescribeTable(*table);
        const uint64_t revision = table->Revision();
        EXPECT_FALSE(LoadTableFile(*table, path)) << length;
        EXPECT_EQ(table->Revision(), revision) << length;
        EXPECT_EQ(DescribeTable(*table), before) << length;
    }
}

// A file read piece by piece knows its decode budget only at its end. A forged file of one
// small JPEG repeated until its pictures count for more than a gibibyte, followed by a
// record of a cell that does not exist whose bytes raise the budget: the cells that the
// raised budget covers get their picture, as they do when the bytes are all known at once.
TEST(TableFilePictures, TheDecodeBudgetOfAFileReadAsItGoesIsTheWholeFilesBudget)
{
    QImage grey(512, 512, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buffer, "JPEG"));
    const qint64 charge = grey.sizeInBytes();

    TableFileData data;
    const int cells = 1100;
    data.rowHeights.assign(cells, 20);
    data.columnWidths = {50};
    for (int row = 0; row < cells; ++row)
        data.cells.push_back({row, 0, {}, 0, jpeg});
    data.cells.push_back({-1, 0, {}, 0, QByteArray(qsizetype(4) << 20, 'x')});
    const qint64 budget = PictureDecodeBudget(data);
    const qint64 covered = budget / charge;
    // The budget as far as the last picture cell reaches is spent before the last cells.
    ASSERT_LT((PictureDecodeBudgetFor(cells * jpeg.size())) / charge, covered);
    ASSERT_LT(covered, cells);

    const QByteArray bytes = WriteTableFileData(data);
    auto streamed = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*streamed, bytes));
    auto whole = CreateDesignedTable(LayoutTableDesign());
    ApplyTableFileData(*whole, *ReadTableFileData(bytes));
    for (int row = 0; row < cells; ++row) {
        ASSERT_EQ(streamed->HasCellPicture(row, 0), row < covered) << row;
        ASSERT_EQ(whole->HasCellPicture(row, 0), row < covered) << row;
    }
    EXPECT_EQ(streamed->GetCellPicture(covered - 1, 0), whole->GetCellPicture(0, 0));
}
