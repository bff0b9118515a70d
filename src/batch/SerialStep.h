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
//
// With keepWidth, a serial of digits alone (no sign, no space) keeps its width: "0009"
// gives "0010", "1000" counting down gives "0999", "9999" gives "10000" (the width grows
// only when it must), "0001" counting down gives "0000". Below zero the width is no longer
// kept ("0000" counting down gives "-1", as "0" does).
GbkText NextSerial(const GbkText& serial, int step, bool keepWidth = false);

// True when the text, with full-width forms folded, is optional white space, an optional
// sign and one or more digits, and nothing else.
bool IsWholeNumberText(const GbkText& text);
