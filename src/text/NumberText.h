#pragma once
#include <QByteArray>
#include <cstdint>

// How the program reads texts as numbers and writes numbers as texts. Operators type
// full-width digits with Chinese input methods, so both readers fold the full-width GBK
// forms (A3A1..A3FE, and the full-width space A1A1) to ASCII first.

QByteArray FoldFullWidth(const QByteArray& gbk);

// A decimal floating-point number read from the start of the text: optional white space,
// sign, digits, decimal point and fraction, exponent. Reading stops at the first byte that
// does not fit; no number gives 0. Hex, "inf" and "nan" are not numbers here.
double ReadTextAsNumber(const QByteArray& gbk);

// Optional white space, sign, and the digits up to the first non-digit; none give 0.
// Values beyond the 64-bit range saturate.
int64_t ReadTextAsInteger(const QByteArray& gbk);

int32_t ClampToInt32(int64_t value);

// Truncation toward zero into 64 bits; NaN gives 0 and out-of-range values saturate
// instead of being undefined.
int64_t TruncateToInt64(double value);
int32_t TruncateToInt32(double value);

// printf "%.<precision>g" in the C locale: 13 for numbers written back as texts, 6 for
// single-precision values.
QByteArray FormatNumberG(double value, int precision = 13);

// printf "%.<decimals>f" in the C locale.
QByteArray FormatFixed(double value, int decimals);
