/*
 * Reads integer box text through its GBK bytes and clamps the value to 32 bits. The result is then
 * either written back in decimal, with zero as the empty text, or moved by a step inside a range.
 */
#include "IntegerText.h"

#include "text/GbkText.h"
#include "text/NumberText.h"

#include <algorithm>

namespace {

int32_t ReadBoxInteger(const QString& text) { return ClampToInt32(ReadTextAsInteger(QStringToGbk(text))); }

} // namespace

bool IsIntegerTypingCharacter(QChar c) { return c == u'-' || (c >= u'0' && c <= u'9'); }

QString NormaliseIntegerText(const QString& text)
{
    const int32_t value = ReadBoxInteger(text);
    return value == 0 ? QString() : QString::number(value);
}

QString StepIntegerText(const QString& text, int step, int minimum, int maximum)
{
    // The sum is done in 64 bits, so current + step cannot overflow near the int limits.
    const int64_t current = std::clamp<int64_t>(ReadBoxInteger(text), minimum, maximum);
    return QString::number(std::clamp<int64_t>(current + step, minimum, maximum));
}
