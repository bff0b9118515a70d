#pragma once
#include <QString>
#include <optional>

// How the margin and page-jump dialogs read a number from an edit field: the first 31
// characters, blanks and tabs around it ignored, a decimal integer with an optional sign.
// A value of 0 counts only when written as a plain "0..." (so "-0" and "+0" are refused).
// Nothing, an empty field, a number that does not fit an int or any other text: nothing.
std::optional<int> ReadDialogInteger(const QString& fieldText);
