#pragma once
#include "text/GbkText.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

class CGridCtrl;

// Where a cell is drawn. The screen shows the table's text colour and hides zeros of
// number cells when ShowZeroInNumCell is off; paper prints black and every zero.
enum class CellSurface { Screen, Paper };

// The text a cell shows and the format flags it is drawn with.
struct CellDisplayText {
    QString text;
    uint32_t flags = 0;
};

// What the cell at (row, column) shows as text, by its place and its column's kind:
// heading rows their text, unclipped; check-box cells "√" centred when checked; currency
// and number cells their value with the column's decimals (and symbol); date cells their
// date in the column's date format, nothing when the text is no date; others their text.
// A masked cell shows one "*" per byte instead. The flags are the cell's format plus
// DT_NOPREFIX. A cell that does not exist shows nothing.
CellDisplayText DisplayTextOf(const CGridCtrl& table, int row, int column, CellSurface surface);

// A date typed or stored in a date cell: ISO forms (2024-01-31, 2024/1/31, 2024.1.31,
// 20240131), the Chinese 2024年1月31日, and the user's locale formats. A time part
// after the date is ignored.
std::optional<QDate> ReadTextAsDate(const QString& text);

// The date written with a strftime-style format (%Y %y %m %d %e %j %B %b %h %A %a %D %F %x
// %%, and the "#" flag that drops leading zeros). Time fields give zeros; unknown
// conversions are copied as they stand. The format is GBK: double-byte characters are
// copied whole.
GbkText FormatDate(const QDate& date, const GbkText& format);
