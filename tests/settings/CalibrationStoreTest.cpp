/*
 * Tests the settings kept in one INI file. Calibration offsets and scales are parsed and formatted
 * as integer tenths. CalibrationStore keeps one entry per printer name, which a new store on the
 * same path reads back. Out-of-range values, an empty name or an unwritable path make Store return
 * false with an error string, and the file is left untouched. StockChoiceStore and
 * VerifyChoiceStore share that file without disturbing the calibrations. Most tests construct a
 * fresh store after writing, so only values that reached the file count.
 */
#include "settings/CalibrationStore.h"
#include "settings/StockChoice.h"
#include "settings/VerifyChoice.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Expected result of parsing one text; first and second are tenths and are only compared when the
// text is accepted.
struct PairCase {
    const char* text;
    bool accepted;
    int first = 0;
    int second = 0;
};

TEST(CalibrationValuesTest, OffsetsAreMillimetresWithOneDecimalWithinFiftyMillimetres)
{
    // Offsets are read as tenths of a millimetre ("1.5,-0.8" gives 15 and -8) within ±500 tenths,
    // so 50.1 is refused. A leading plus and a space after the comma are allowed; two decimals,
    // hex, exponents, other separators, overflowing numbers and any count other than two values
    // are refused.
    const PairCase cases[] = {
        {"1.5,-0.8", true, 15, -8},
        {"0,0", true, 0, 0},
        {"50,-50", true, 500, -500},
        {"+2, 3.0", true, 20, 30},
        {"-0.1,0.1", true, -1, 1},
        {"50.1,0", false},
        {"0,-50.1", false},
        {"1.25,0", false},
        {"abc", false},
        {"1,2,3", false},
        {"1", false},
        {"", false},
        {"1,", false},
        {"1.5;2", false},
        {"0x10,0", false},
        {"1e1,0", false},
        {"99999999999,0", false},
    };
    for (const PairCase& c : cases) {
        QString error;
        const auto pair = ParseOffsetPair(QString::fromUtf8(c.text), error);
        EXPECT_EQ(pair.has_value(), c.accepted) << c.text;
        if (pair && c.accepted) {
            EXPECT_EQ(*pair, std::pair(c.first, c.second)) << c.text;
        }
        if (!c.accepted) {
            // A refusal must produce an error message that quotes the refused text.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.text))) << error.toStdString();
        }
    }
}

TEST(CalibrationValuesTest, ScalesArePerCentWithOneDecimalFromNinetyToHundredTen)
{
    // Scales are tenths of a per cent, so "100.4" gives 1004, and the range is 900 to 1100
    // inclusive; a negative scale, two decimals or three values are refused.
    const PairCase cases[] = {
        {"100.4,99.8", true, 1004, 998},
        {"90,110", true, 900, 1100},
        {"100,100", true, 1000, 1000},
        {"89.9,100", false},
        {"100,110.1", false},
        {"100.45,100", false},
        {"-100,100", false},
        {"abc", false},
        {"1,2,3", false},
    };
    for (const PairCase& c : cases) {
        QString error;
        const auto pair = ParseScalePair(QString::fromUtf8(c.text), error);
        EXPECT_EQ(pair.has_value(), c.accepted) << c.text;
        if (pair && c.accepted) {
            EXPECT_EQ(*pair, std::pair(c.first, c.second)) << c.text;
        }
    }
}

TEST(CalibrationValuesTest, WrittenAsTheParsersReadThem)
{
    // Fields are offsetX, offsetY, scaleX, scaleY in tenths. Formatting always writes one decimal
    // (0 gives "0.0"), and parsing the formatted text gives back the same tenths.
    const PrinterCalibration c{-8, 15, 998, 1004};
    EXPECT_EQ(FormatOffsetPair(c), QStringLiteral("-0.8,1.5"));
    EXPECT_EQ(FormatScalePair(c), QStringLiteral("99.8,100.4"));
    QString error;
    EXPECT_EQ(ParseOffsetPair(FormatOffsetPair(c), error), std::pair(-8, 15));
    EXPECT_EQ(ParseScalePair(FormatScalePair(c), error), std::pair(998, 1004));
    EXPECT_EQ(FormatTenths(0), QStringLiteral("0.0"));
    EXPECT_EQ(FormatTenths(-500), QStringLiteral("-50.0"));
}

class CalibrationStoreTest : public testing::Test {
protected:
    QTemporaryDir dir_;
    // Declared after dir_ so that, in member initialization order, the temporary folder already
    // exists when its path is taken; the vennory subfolder does not, so Store has to create it.
    QString file_ = dir_.filePath(QStringLiteral("vennory/vennory.conf"));
};

TEST_F(CalibrationStoreTest, StoredValuesOutliveTheStoreThatWroteThem)
{
    const PrinterCalibration office{15, -8, 1004, 998};
    const PrinterCalibration pdf{-500, 500, 900, 1100};
    {
        CalibrationStore store(file_);
        // A printer without an entry reads as the default calibration.
        EXPECT_EQ(store.For(QStringLiteral("office")), PrinterCalibration());
        ASSERT_TRUE(store.Store(QStringLiteral("office"), office)) << store.errorString().toStdString();
        ASSERT_TRUE(store.Store(CalibrationStore::PdfPrinterName(), pdf));
    }
    // A new store, as the next run of the program has, reads the file again.
    const CalibrationStore later(file_);
    EXPECT_EQ(later.For(QStringLiteral("office")), office);
    // The PDF printer's entry is read back under the literal name PDF.
    EXPECT_EQ(later.For(QStringLiteral("PDF")), pdf);
    EXPECT_EQ(later.For(QStringLiteral("other")), PrinterCalibration());
    const auto all = later.All();
    ASSERT_EQ(all.size(), 2u);
    // All returns name and value pairs; the expected order puts PDF before office, consistent with
    // a case-sensitive ordering of the names.
    EXPECT_EQ(all[0].first, QStringLiteral("PDF"));
    EXPECT_EQ(all[1].first, QStringLiteral("office"));
}

TEST_F(CalibrationStoreTest, TheDefaultsRemoveAPrintersEntry)
{
    CalibrationStore store(file_);
    ASSERT_TRUE(store.Store(QStringLiteral("office"), {10, 0, 1000, 1000}));
    // Storing the default calibration deletes the entry instead of writing default values, so the
    // printer's name leaves the file.
    ASSERT_TRUE(store.Store(QStringLiteral("office"), {}));
    EXPECT_TRUE(store.All().empty());
    QFile file(file_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("office"));
}

TEST_F(CalibrationStoreTest, OutOfRangeValuesAreRefusedAndNothingIsStored)
{
    CalibrationStore store(file_);
    ASSERT_TRUE(store.Store(QStringLiteral("office"), {10, 10, 1000, 1000}));
    QFile before(file_);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    // Each bad value is one step past a bound: 501 above 500, -501 below -500, 899 below 900, 1101
    // above 1100.
    for (const PrinterCalibration bad :
         {PrinterCalibration{501, 0, 1000, 1000}, PrinterCalibration{0, -501, 1000, 1000},
          PrinterCalibration{0, 0, 899, 1000}, PrinterCalibration{0, 0, 1000, 1101}}) {
        EXPECT_FALSE(store.Store(QStringLiteral("office"), bad));
        EXPECT_FALSE(store.errorString().isEmpty());
    }
    EXPECT_FALSE(store.Store(QString(), {1, 1, 1000, 1000}));
    QFile after(file_);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The file must be byte for byte what it was before the refused stores.
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(CalibrationStoreTest, AnyPrinterNameIsItsOwnEntry)
{
    CalibrationStore store(file_);
    // The names hold slashes, backslashes, spaces, non-Latin text, a percent escape, and = and ;.
    // These characters are separators or escapes in QSettings keys or INI syntax, and none may
    // merge two printers or be changed when read back.
    const QString names[] = {QStringLiteral("a/b"),    QStringLiteral("a\\b"),  QStringLiteral("a b"),
                             QStringLiteral("标签机"), QStringLiteral("a%2Fb"), QStringLiteral("a=b;c")};
    // Each name gets a distinct offsetX from 1 to 6, so two names colliding in one entry would
    // show as a wrong value.
    int tenths = 1;
    for (const QString& name : names)
        ASSERT_TRUE(store.Store(name, {tenths++, 0, 1000, 1000})) << name.toStdString();
    tenths = 1;
    for (const QString& name : names)
        EXPECT_EQ(CalibrationStore(file_).For(name).offsetX, tenths++) << name.toStdString();
    EXPECT_EQ(store.All().size(), std::size(names));
}

TEST_F(CalibrationStoreTest, AHandEditedFileNeverMakesAPrinterPrintWildlyOff)
{
    QDir().mkpath(QFileInfo(file_).path());
    QFile file(file_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each key is judged on its own. offsetX "abc" falls back to 0, offsetY -20 is in range and
    // kept, scaleX 5000 is out of range and falls back to 1000, scaleY 1010 is kept. The binary
    // garbage line does not spoil the rest.
    file.write("[calibration]\noffice\\offsetX=abc\noffice\\offsetY=-20\noffice\\scaleX=5000\n"
               "office\\scaleY=1010\n\x01\xff garbage line\n");
    file.close();
    EXPECT_EQ(CalibrationStore(file_).For(QStringLiteral("office")), (PrinterCalibration{0, -20, 1000, 1010}));
}

TEST_F(CalibrationStoreTest, AFileThatCannotBeWrittenIsReported)
{
    // A file where the settings folder should be: not even root can write below it.
    QFile blocker(dir_.filePath(QStringLiteral("vennory")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Creating the store does not fail here; the failure shows in Store, and For still gives the
    // default because nothing is kept in memory either.
    CalibrationStore store(file_);
    EXPECT_FALSE(store.Store(QStringLiteral("office"), {20, 20, 1000, 1000}));
    EXPECT_FALSE(store.errorString().isEmpty());
    EXPECT_EQ(store.For(QStringLiteral("office")), PrinterCalibration());
    // The blocking file stays empty, so the failed write left nothing in it.
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

TEST_F(CalibrationStoreTest, AFolderAtTheFilesNameIsReported)
{
    // Makes a folder at the settings file's own path, so the file itself can never be written.
    QDir().mkpath(file_);
    CalibrationStore store(file_);
    EXPECT_FALSE(store.Store(QStringLiteral("office"), {20, 20, 1000, 1000}));
    EXPECT_FALSE(store.errorString().isEmpty());
    EXPECT_EQ(store.For(QStringLiteral("office")), PrinterCalibration());
}

TEST(SettingsFileTest, LivesUnderTheConfigurationFolder)
{
    // The previous value is saved so it can be put back at the end of the test.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(DefaultSettingsFile(), QStringLiteral("/somewhere/config/vennory/vennory.conf"));
    // A relative folder is no configuration folder: the home's .config is.
    qputenv("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(DefaultSettingsFile(), QDir::homePath() + QStringLiteral("/.config/vennory/vennory.conf"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(CalibrationStoreTest, TheStockChoiceIsKeptBesideTheCalibrations)
{
    // A calibration is written first so the test can check that writing stock choices does not
    // erase it.
    ASSERT_TRUE(CalibrationStore(file_).Store(QStringLiteral("office"), {10, 0, 1000, 1000}));
    StockChoiceStore stock(file_);
    EXPECT_TRUE(stock.Load().PrintsTable());
    const StockChoice avery{QStringLiteral("Avery L7160"), 5, true};
    ASSERT_TRUE(stock.Store(avery)) << stock.errorString().toStdString();
    EXPECT_EQ(StockChoiceStore(file_).Load(), avery);
    // A choice with 0 is refused, and the stored avery choice must stay as it was.
    EXPECT_FALSE(stock.Store({QStringLiteral("Avery L7160"), 0, false}));
    EXPECT_EQ(StockChoiceStore(file_).Load(), avery);
    ASSERT_TRUE(stock.Store({}));
    EXPECT_EQ(StockChoiceStore(file_).Load(), StockChoice());
    EXPECT_EQ(CalibrationStore(file_).For(QStringLiteral("office")).offsetX, 10);
}

TEST_F(CalibrationStoreTest, TheVerifyChoiceKeepsBothSwitchesAndReadsOddEntriesAsDefaults)
{
    VerifyChoiceStore verify(file_);
    // The defaults are labels on and pages off.
    EXPECT_EQ(verify.Load(), VerifyChoice());
    EXPECT_TRUE(verify.Load().labels);
    EXPECT_FALSE(verify.Load().pages);
    for (const VerifyChoice choice :
         {VerifyChoice{false, true}, VerifyChoice{true, true}, VerifyChoice{false, false}}) {
        ASSERT_TRUE(verify.Store(choice)) << verify.errorString().toStdString();
        EXPECT_EQ(VerifyChoiceStore(file_).Load(), choice);
    }
    ASSERT_TRUE(verify.Store({}));
    // Storing the default choice removes the whole verify group from the file.
    EXPECT_FALSE(QSettings(file_, QSettings::IniFormat).childGroups().contains(QStringLiteral("verify")));

    // A hand-edited entry that says neither yes nor no must not switch a check off.
    {
        QSettings settings(file_, QSettings::IniFormat);
        settings.setValue(QStringLiteral("verify/labels"), QStringLiteral("maybe"));
        settings.setValue(QStringLiteral("verify/pages"), QStringLiteral(" Yes "));
    }
    // "maybe" is neither yes nor no, so labels keeps its default true. " Yes " is read as yes
    // despite the spaces and the capital letter, which turns pages on against its default false.
    EXPECT_EQ(VerifyChoiceStore(file_).Load(), (VerifyChoice{true, true}));
}

} // namespace
