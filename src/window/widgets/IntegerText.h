#pragma once
#include <QString>

// Rules of the integer edit boxes (serial number, row count, copies and the three layout
// editors).

// Only "-" and the digits 0-9 can be typed into an integer box.
bool IsIntegerTypingCharacter(QChar c);

// What an integer box shows once it loses the focus: the text read as an integer, clamped
// to 32 bits and written in plain decimal, with "0" shown as the empty text.
QString NormaliseIntegerText(const QString& text);

// The text after one click of a spin button: the current value (read as above, then kept
// inside minimum..maximum) moved by step and kept inside the range again.
QString StepIntegerText(const QString& text, int step, int minimum, int maximum);
