/*
 * Parses the field by hand: trims blanks and tabs, reads one optional sign, then accepts only
 * ASCII digits, collecting them in 64 bits so that range checks cannot overflow.
 */
#include "DialogInteger.h"

#include <limits>

std::optional<int> ReadDialogInteger(const QString& fieldText)
{
    // Characters past the 31st are never read.
    const QString text = fieldText.left(31);
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    qsizetype i = begin;
    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == end)
        return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The magnitude may reach INT_MAX + 1 so that -2147483648 parses; +2147483648 gets this
        // far and is refused below.
        if (value > (long long)std::numeric_limits<int>::max() + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    if (value == 0 && text[begin] != u'0')
        return std::nullopt;
    return int(value);
}
