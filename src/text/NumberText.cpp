/*
 * Reads GBK texts as numbers and writes numbers as texts without consulting the user's locale.
 * Both readers first fold full-width GBK forms to ASCII with FoldFullWidth and then scan the
 * folded bytes by hand. The decimal reader measures the longest numeric prefix and passes only
 * that prefix to strtod_l under the C locale, while the integer reader accumulates digits itself
 * and saturates. The truncation helpers turn doubles into bounded integers without undefined
 * conversions. The formatters call std::to_chars and grow the buffer until the text fits.
 */
#include "NumberText.h"

#include "GbkText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of folded that reads as a decimal number, 0 when none.
qsizetype NumberPrefixLength(const QByteArray& s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && IsSpace(s[i]))
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Digits before and after the point count together, so ".5" and "5." are numbers, while "." or
    // "-" alone gives 0.
    qsizetype digits = 0;
    while (i < n && IsDigit(s[i]))
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when a digit follows it: "2e+x" stops before the 'e' and gives
    // length 1.
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && IsDigit(s[j])) {
            while (j < n && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

QByteArray FoldFullWidth(const QByteArray& gbk)
{
    QByteArray out;
    out.reserve(gbk.size());
    for (qsizetype i = 0; i < gbk.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        // A lead byte in the last position has no trail byte, so it is copied unchanged.
        if (!IsGbkLeadByte(lead) || i + 1 >= gbk.size()) {
            out.append(char(lead));
            continue;
        }
        const auto trail = static_cast<unsigned char>(gbk[i + 1]);
        // A3A1..A3FE map onto 0x21..0x7E; for example A3B1 (full-width one) becomes 0xB1 - 0x80 =
        // 0x31, '1'.
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE)
            out.append(char(trail - 0x80));
        else if (lead == 0xA1 && trail == 0xA1)
            out.append(' ');
        else
            out.append(char(lead)).append(char(trail));
        // Skipping the trail byte keeps the second byte of a pair from being read as a lead of its
        // own.
        ++i;
    }
    return out;
}

double ReadTextAsNumber(const QByteArray& gbk)
{
    const QByteArray folded = FoldFullWidth(gbk);
    const qsizetype length = NumberPrefixLength(folded);
    if (length == 0)
        return 0.0;
    // QApplication adopts the user's locale, whose decimal point may be a comma; numbers
    // in this program are always read with the C locale's point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // Because strtod_l sees only the checked prefix, it cannot go on to read forms such as "0x10"
    // or "inf"; "0x10" gives "0".
    const std::string prefix(folded.constData(), size_t(length));
    return strtod_l(prefix.c_str(), nullptr, cLocale);
}

int64_t ReadTextAsInteger(const QByteArray& gbk)
{
    const QByteArray s = FoldFullWidth(gbk);
    qsizetype i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // Accumulate as a negative number so that INT64_MIN itself fits.
    int64_t value = 0;
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        const int digit = s[i] - '0';
        // (min + digit) / 10 truncates toward zero: with value -922337203685477580, digit 8 passes
        // and reaches exactly INT64_MIN, while digit 9 saturates.
        if (value < (min + digit) / 10) {
            value = min;
            // keep consuming digits, the value stays saturated
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // A positive INT64_MIN cannot be negated, so it becomes INT64_MAX.
    return value == min ? std::numeric_limits<int64_t>::max() : -value;
}

int32_t ClampToInt32(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

int64_t TruncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63, so every smaller double fits int64_t.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

int32_t TruncateToInt32(double value) { return ClampToInt32(TruncateToInt64(value)); }

namespace {

// std::to_chars writes exactly what printf writes, but never looks at the locale.
QByteArray ToChars(double value, std::chars_format format, int precision)
{
    QByteArray buffer(64, '\0');
    for (;;) {
        // When the buffer is too small, to_chars reports value_too_large; the buffer then grows
        // from 64 to 256 to 1024 bytes.
        const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
        if (error == std::errc()) {
            buffer.truncate(end - buffer.data());
            return buffer;
        }
        buffer.resize(buffer.size() * 4); // %f of 1e308 takes over 300 digits
    }
}

} // namespace

QByteArray FormatNumberG(double value, int precision) { return ToChars(value, std::chars_format::general, precision); }

QByteArray FormatFixed(double value, int decimals) { return ToChars(value, std::chars_format::fixed, decimals); }
