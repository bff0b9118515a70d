#include "PrintFixture.h"
#include "gdi/PainterDeviceContext.h"
#include "table/model/TableOperations.h"

#include <QPainter>
#include <gtest/gtest.h>

// The whole path onto real pixels: a sheet of black labels in picture columns, printed on
// an image whose pixels are tenths of a millimetre, 10 pixels per table unit.
TEST(PrintedImage, LabelsLandBlackInsideTheirCellsAndTheGridIsDrawn)
{
    auto table = PrintTable(2, 2, 57, 125);
    for (int column = 0; column < 2; ++column) {
        SetColumnKind(*table, column, 6);
        table->SetColumnPictureMode(column, PictureMode::TopLeft);
    }
    QImage label(120, 50, QImage::Format_RGB32);
    label.fill(Qt::black);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            table->SetCellPicture(row, column, label);

    // Page 250 + 80 = 330 units wide on 3300 pixels.
    QImage page(3300, 4000, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(10000); // 254 dpi
    page.setDotsPerMeterY(10000);
    {
        QPainter painter(&page);
        PainterDeviceContext dc(painter, PrinterCaps(3300, 4000));
        PageRenderer renderer(*table);
        DocumentInfo info;
        renderer.BeginPrinting(&dc, &info);
        ASSERT_EQ(renderer.Layout().pageWidth, 330);
        renderer.DrawPage(&dc, &info);
        renderer.End(&dc, &info);
    }
    // The body starts at (4, 10) units; the margin of 9 display pixels is 3 units here.
    const auto pixel = [&](double x, double y) { return page.pixelColor(int(x * 10), int(y * 10)); };
    EXPECT_EQ(pixel(4 + 3 + 60, 10 + 3 + 25), QColor(Qt::black));            // inside the first label
    EXPECT_EQ(pixel(4 + 125 + 3 + 60, 10 + 57 + 3 + 25), QColor(Qt::black)); // the last one
    EXPECT_EQ(pixel(4 + 124.05, 10 + 20), QColor(192, 192, 192));            // the rule between
    EXPECT_EQ(pixel(4 + 1, 10 + 56 - 0.5), QColor(Qt::white));               // below a label
}
