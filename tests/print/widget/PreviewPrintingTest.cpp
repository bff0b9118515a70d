#include "print/widget/PreviewPrinting.h"
#include "FakePrinter.h"

#include <gtest/gtest.h>

// Without a current printer the preview asks for the system's default printer once, for
// its paper and its calibration alike; a current printer is asked directly.
TEST(PreviewPrinting, OneLookUpOfTheDefaultPrinterAnswersPaperAndCalibration)
{
    FakePrinterPlatform platform;
    auto fallback = std::make_shared<FakePrinter>(A4At300Dpi());
    fallback->SetCalibration({20, -10, 1010, 990});
    platform.defaultPrinter = fallback;
    CurrentPrinter current;
    const PreviewServices services = PreviewPrintingServices(platform, current, {});
    const std::optional<DeviceCaps> caps = services.printerCaps();
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->physicalWidth, A4At300Dpi().physicalWidth);
    EXPECT_EQ(services.printerCalibration(), (PrinterCalibration{20, -10, 1010, 990}));
    EXPECT_EQ(platform.defaultLookups, 1);

    DeviceCaps letter = A4At300Dpi();
    letter.physicalWidth = 2550;
    current.printer = std::make_shared<FakePrinter>(letter);
    EXPECT_EQ(services.printerCaps()->physicalWidth, 2550);
    EXPECT_EQ(services.printerCalibration(), PrinterCalibration());
    EXPECT_EQ(platform.defaultLookups, 1);

    // No printer at all: asked once too, and both answer none.
    FakePrinterPlatform empty;
    CurrentPrinter none;
    const PreviewServices bare = PreviewPrintingServices(empty, none, {});
    EXPECT_FALSE(bare.printerCaps());
    EXPECT_EQ(bare.printerCalibration(), PrinterCalibration());
    EXPECT_EQ(empty.defaultLookups, 1);
}
