#include "text/GbkText.h"

#include <gtest/gtest.h>

TEST(GbkText, ConvertsBothWaysWithTheWindowsTable)
{
    EXPECT_EQ(QStringToGbk(QStringLiteral("中文")), QByteArray("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(GbkToQString("\xD6\xD0\xCE\xC4"), QStringLiteral("中文"));
    // Code page 936 maps 0x80 to the euro sign, unlike GB2312 and GB18030.
    EXPECT_EQ(GbkToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(QStringToGbk(QStringLiteral("条码")).size(), 4);
}

TEST(GbkText, UnmappableCharactersBecomeQuestionMarksAndLoneLeadBytesVanish)
{
    EXPECT_EQ(QStringToGbk(QStringLiteral("A한B")), QByteArray("A?B"));
    EXPECT_EQ(GbkToQString("AB\xD6"), QStringLiteral("AB"));
}
