#pragma once
#include <QByteArray>
#include <QString>

// The program's text type: bytes in code page 936 (GBK). Lengths and positions count
// bytes, so a double-byte character takes two positions. Texts stay GBK inside the
// model and the files; they become QString only where a widget or the font engine needs
// one.
using GbkText = QByteArray;

QString GbkToQString(const GbkText& bytes);

// Characters that GBK cannot hold become '?', as the Windows conversion does.
GbkText QStringToGbk(const QString& text);

// True for a byte that starts a double-byte GBK character.
constexpr bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
