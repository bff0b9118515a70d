#pragma once
#include "LabelStock.h"

#include <QStringList>

// Finding a product the way operators look for one: by what is printed on the box.

// How near a typed size must be to a label's width or height: the library gives many sizes
// in rounded points or inches (Avery L7160's 63.5 mm box size is 181.4 pt, 63.99 mm), so
// the number on the box finds the product within half a millimetre.
inline constexpr double kSizeMatchToleranceMm = 0.5;

// The words of a search text, split at white space.
QStringList SearchWords(const QString& text);
// Every word matches, case-insensitively, as part of the brand, part number or
// description, or, as a number of millimetres ("63.5", "63.5mm"), the label's width or
// height. No words match every product.
bool MatchesWords(const StockProduct& product, const QStringList& words);
// The library's order: by brand, then part number, case-insensitively, with runs of digits
// compared as numbers ("L7160" before "L16000").
bool ComesBefore(const StockProduct& a, const StockProduct& b);
