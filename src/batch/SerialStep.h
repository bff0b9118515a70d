#pragma once
#include "text/GbkText.h"

// The serial that follows serial in a run, step being +1 or -1.
//
// A serial that is a whole number steps exactly, however many digits it has: written
// through a double it would lose its last digits beyond 15 and turn into exponent form
// beyond 13, and the label would carry a different number from the one meant. The result
// is plain decimal without leading zeros ("0009" gives "10", "-1" gives "0"), as the
// number format writes small numbers. Any other text steps as a number read from its
// start and is written with "%.13g" ("12.5" gives "13.5"; a text without a number reads
// as 0).
GbkText NextSerial(const GbkText& serial, int step);

// True when the text, with full-width forms folded, is optional white space, an optional
// sign and one or more digits, and nothing else.
bool IsWholeNumberText(const GbkText& text);
