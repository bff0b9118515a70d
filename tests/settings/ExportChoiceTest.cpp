/*
 * Tests the export settings. ModuleMmFromText parses a module width in millimetres.
 * ExportFormatFromName and ExportNamesFromName read the enum values from their names and
 * round-trip with ExportFormatName. ExportChoiceStore persists the choice in an export group: it
 * drops the group for the default choice, refuses an invalid choice, and lets each damaged entry
 * fall back to its own default.
 */
#include "settings/ExportChoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ExportChoiceTest, ModuleWidthsAreMillimetresFromATenthToTwo)
{
    // Accepted widths run from 0.1 to 2 inclusive. A comma as the decimal mark, surrounding
    // spaces, a leading point and an exponent ("1e-1") are read; units, NaN, infinity, negatives
    // and two values are not.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.33", 0.33}, {" 0,25 ", 0.25}, {".5", 0.5},    {"0.1", 0.1}, {"2", 2.0},  {"0.09", {}},  {"2.01", {}},
        {"-0.33", {}},  {"", {}},         {"0.33mm", {}}, {"nan", {}},  {"inf", {}}, {"1e-1", 0.1}, {"0.33,0.5", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Latin-1 is enough because every case text is ASCII.
        const std::optional<double> value = ModuleMmFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

TEST(ExportChoiceTest, NamesReadInAnyCaseAndOnlyTheListedOnes)
{
    EXPECT_EQ(ExportFormatFromName("PNG"), ExportFormat::Png);
    EXPECT_EQ(ExportFormatFromName(" svg "), ExportFormat::Svg);
    EXPECT_EQ(ExportFormatFromName("jpg"), std::nullopt) << "the old names are bitmaps, not JPEG";
    EXPECT_EQ(ExportFormatFromName(""), std::nullopt);
    EXPECT_EQ(ExportNamesFromName("Text"), ExportNames::Text);
    EXPECT_EQ(ExportNamesFromName("numbers"), std::nullopt);
    // Every format's name reads back as the same format.
    for (const ExportFormat format : {ExportFormat::Bmp, ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf})
        EXPECT_EQ(ExportFormatFromName(ExportFormatName(format)), format);
}

TEST(ExportChoiceTest, StoresAndLoadsAndTheDefaultLeavesNoSection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("vennory.conf");
    ExportChoiceStore store(file);
    EXPECT_EQ(store.Load(), ExportChoice()) << "nothing stored yet";

    const ExportChoice chosen{ExportFormat::Pdf, ExportNames::Text, 0.254};
    ASSERT_TRUE(store.Store(chosen)) << store.errorString().toStdString();
    EXPECT_EQ(ExportChoiceStore(file).Load(), chosen);

    ASSERT_TRUE(store.Store(ExportChoice()));
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // After the default choice is stored, no export section remains in the file.
    EXPECT_FALSE(ini.readAll().contains("[export]"));

    // A module width of 5.0 mm is above the 2 mm limit, so Store fails and the default stored just
    // before is left in place.
    EXPECT_FALSE(store.Store({ExportFormat::Svg, ExportNames::Number, 5.0}));
    EXPECT_FALSE(store.errorString().isEmpty());
    EXPECT_EQ(ExportChoiceStore(file).Load(), ExportChoice()) << "a refused choice stores nothing";
}

TEST(ExportChoiceTest, DamagedEntriesReadAsTheirDefaultsOneByOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("vennory.conf");
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The unknown format tiff reads as the default Bmp and lowercase text is accepted for names.
    // The 0.01 mm module is below 0.1 mm, so only that entry takes its default.
    ini.write("[export]\nformat=tiff\nnames=text\nmodule=0.01\n");
    ini.close();
    const ExportChoice loaded = ExportChoiceStore(file).Load();
    EXPECT_EQ(loaded.format, ExportFormat::Bmp);
    EXPECT_EQ(loaded.names, ExportNames::Text);
    EXPECT_DOUBLE_EQ(loaded.moduleMm, ExportChoice::kDefaultModuleMm);
}

} // namespace
