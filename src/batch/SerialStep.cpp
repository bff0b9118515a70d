/*
 * Steps a serial by one, exactly for whole-number text of any length and through a double
 * otherwise. ParseWholeNumber splits the text into sign and magnitude digits, Increment and
 * Decrement work on the magnitude as decimal text, and NextSerial chooses between them by whether
 * the step moves away from zero, padding back to the old width when asked.
 */
#include "SerialStep.h"

#include "text/NumberText.h"

#include <algorithm>
#include <optional>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct WholeNumber {
    bool negative = false;
    QByteArray digits; // without leading zeros; "0" for zero
};

std::optional<WholeNumber> ParseWholeNumber(const GbkText& text)
{
    const QByteArray s = FoldFullWidth(text);
    qsizetype i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    WholeNumber number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.negative = s[i++] == '-';
    const qsizetype first = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    if (i == first || i != s.size())
        return std::nullopt;
    qsizetype significant = first;
    // Leading zeros are skipped but the last digit is always kept: "+0012" gives 12, "000" gives
    // "0", and "-0" becomes plain zero below.
    while (significant + 1 < i && s[significant] == '0')
        ++significant;
    number.digits = s.mid(significant, i - significant);
    if (number.digits == "0")
        number.negative = false;
    return number;
}

// digits + 1, digits being a magnitude without leading zeros.
QByteArray Increment(QByteArray digits)
{
    qsizetype i = digits.size() - 1;
    // Carries through trailing nines: "199" becomes "200" and "99" becomes "100".
    while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
    if (i < 0)
        digits.prepend('1');
    else
        ++digits[i];
    return digits;
}

// digits - 1 for a magnitude of at least 1, without leading zeros.
QByteArray Decrement(QByteArray digits)
{
    qsizetype i = digits.size() - 1;
    // Borrows through trailing zeros, then drops the leading zero this can leave: "100" goes to
    // "099" and then "99"; "1" gives "0".
    while (digits[i] == '0')
        digits[i--] = '9';
    --digits[i];
    if (digits.size() > 1 && digits[0] == '0')
        digits.remove(0, 1);
    return digits;
}

} // namespace

bool IsWholeNumberText(const GbkText& text) { return ParseWholeNumber(text).has_value(); }

GbkText NextSerial(const GbkText& serial, int step, bool keepWidth)
{
    // Only unsigned digit strings longer than one keep their width; the unpadded result of the
    // same step is padded back, so "0001" counting down gives "0", padded to "0000".
    if (keepWidth && serial.size() > 1 && std::all_of(serial.begin(), serial.end(), IsDigit)) {
        GbkText next = NextSerial(serial, step, false);
        if (next.startsWith('-'))
            return next;
        if (next.size() < serial.size())
            next.prepend(QByteArray(serial.size() - next.size(), '0'));
        return next;
    }

    std::optional<WholeNumber> number = ParseWholeNumber(serial);
    // Any step other than +1 or -1 goes through the double path too, as does text that is not a
    // whole number.
    if (!number || (step != 1 && step != -1))
        return FormatNumberG(ReadTextAsNumber(serial) + step);

    // Moving away from zero grows the magnitude; towards it shrinks it (zero itself always
    // moves away, to 1 or -1).
    const bool zero = number->digits == "0";
    // Example: 5 with step -1 moves towards zero and decrements to 4; -5 with step -1 moves away
    // and increments to -6; -1 with step +1 decrements to 0, which drops the sign.
    const bool away = zero || number->negative == (step < 0);
    if (away) {
        number->negative = step < 0;
        number->digits = Increment(number->digits);
    } else {
        number->digits = Decrement(number->digits);
        if (number->digits == "0")
            number->negative = false;
    }
    return number->negative ? "-" + number->digits : number->digits;
}
