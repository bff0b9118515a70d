/*
 * Tests LabelOptionsStore, which keeps barcode label options in a label group of an INI file and
 * removes the group when every option is at its default. It also tests ParseRatio and
 * ParseQuietZone, which accept only the exact texts of the offered values.
 */
#include "settings/LabelOptions.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LabelOptionsStore, KeepsEveryOptionAndTheDefaultsLeaveNoSection)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("vennory.conf"));
    LabelOptionsStore store(file);
    EXPECT_EQ(store.Load(), LabelOptions()) << "no file: the defaults";

    // Every option is set away from its default, so any field lost in the round trip would show.
    const LabelOptions options{.checkCharacter = true,
                               .showCheckCharacter = true,
                               .fullAscii = true,
                               .ratio = BarRatio::TwoAndAHalf,
                               .quietZone = 10,
                               .keepWidth = true};
    ASSERT_TRUE(store.Store(options)) << store.errorString().toStdString();
    EXPECT_EQ(LabelOptionsStore(file).Load(), options);
    // The ratio is stored as its text "2.5", not as an enum number.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("label/ratio")).toString(), u"2.5");

    ASSERT_TRUE(store.Store(LabelOptions()));
    EXPECT_FALSE(QSettings(file, QSettings::IniFormat).childGroups().contains(QStringLiteral("label")));
    EXPECT_EQ(store.Load(), LabelOptions());
}

TEST(LabelOptionsStore, ValuesItDoesNotKnowReadAsTheirDefaults)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("vennory.conf"));
    {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        // Written by hand: full-ascii=1 and keep-width=true read as true, and check-char=yes
        // leaves checkCharacter false. Ratio 4 and quiet zone 7 are not offered, so they read as
        // the defaults Two and 3.
        written.write("[label]\ncheck-char=yes\nfull-ascii=1\nratio=4\nquiet-zone=7\nkeep-width=true\n");
    }
    const LabelOptions read = LabelOptionsStore(file).Load();
    EXPECT_FALSE(read.checkCharacter);
    EXPECT_TRUE(read.fullAscii);
    EXPECT_EQ(read.ratio, BarRatio::Two);
    EXPECT_EQ(read.quietZone, 3);
    EXPECT_TRUE(read.keepWidth);
}

TEST(LabelOptionsText, RatiosAndQuietZonesAreOnlyTheOffered)
{
    EXPECT_EQ(ParseRatio(QStringLiteral("2")), BarRatio::Two);
    EXPECT_EQ(ParseRatio(QStringLiteral("2.5")), BarRatio::TwoAndAHalf);
    EXPECT_EQ(ParseRatio(QStringLiteral("3")), BarRatio::Three);
    // Only exact spellings count: "2.0" and "2,5" are refused although they mean 2 and 2.5.
    for (const char* no : {"", "2.0", "2,5", "2.2", "1", "x"})
        EXPECT_EQ(ParseRatio(QString::fromLatin1(no)), std::nullopt) << no;
    EXPECT_EQ(ParseQuietZone(QStringLiteral("10")), 10);
    EXPECT_EQ(ParseQuietZone(QStringLiteral("3")), 3);
    // Only the offered quiet zones are read, of which 3 and 10 appear here; 0, 5, a leading zero
    // and a negative number are refused.
    for (const char* no : {"", "0", "5", "010", "-3"})
        EXPECT_EQ(ParseQuietZone(QString::fromLatin1(no)), std::nullopt) << no;
}
