/*
 * Matches products against typed search words and gives the library's sort order. MatchesWords
 * needs each word to match, either as text in the brand, part or description or as a size in
 * millimetres near the label's width or height. ComesBefore orders products by brand and then part
 * through NaturalCompare, which weighs runs of digits as numbers.
 */
#include "StockSearch.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

std::optional<double> Millimetres(QStringView word)
{
    // "63.5mm" and "63.5MM" both become 63.5; "L7160", "0" and "-3" give no size.
    if (word.endsWith(u"mm", Qt::CaseInsensitive))
        word.chop(2);
    bool ok = false;
    const double value = QLocale::c().toDouble(word, &ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// For example, a typed 63.5 finds a label 63.99 mm wide, 0.49 mm off.
bool MatchesSize(double size, double typed)
{
    // The small allowance keeps a size exactly half a millimetre off in, whatever the
    // rounding of its conversion from points or inches.
    return std::abs(size - typed) <= kSizeMatchToleranceMm + 1e-9;
}

bool MatchesWord(const StockProduct& product, const QString& word)
{
    // Text is tried first, so a word such as "63" also finds any description that contains "63".
    for (const QString* field : {&product.brand, &product.part, &product.description})
        if (field->contains(word, Qt::CaseInsensitive))
            return true;
    const std::optional<double> size = Millimetres(word);
    return size && (MatchesSize(product.labelWidthMm, *size) || MatchesSize(product.labelHeightMm, *size));
}

// Negative, zero or positive as a comes before, with, or after b.
int NaturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs compare first by length once leading zeros are gone, then digit by digit.
        // "L7160" comes before "L16000" because 7160 has four digits to 16000's five, and "L007"
        // ties with "L7" here.
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype iEnd = i, jEnd = j;
            while (iEnd < a.size() && a[iEnd].isDigit())
                ++iEnd;
            while (jEnd < b.size() && b[jEnd].isDigit())
                ++jEnd;
            // Leading zeros do not make a number larger.
            QStringView x = QStringView(a).sliced(i, iEnd - i), y = QStringView(b).sliced(j, jEnd - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.sliced(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.sliced(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int order = x.compare(y); order != 0)
                return order;
            i = iEnd;
            j = jEnd;
            continue;
        }
        const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // When one string is used up while the other goes on, the shorter comes first: "Avery" before
    // "Avery Zweckform".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

} // namespace

QStringList SearchWords(const QString& text)
{
    static const QRegularExpression kSpace(QStringLiteral("\\s+"));
    return text.split(kSpace, Qt::SkipEmptyParts);
}

bool MatchesWords(const StockProduct& product, const QStringList& words)
{
    for (const QString& word : words)
        if (!MatchesWord(product, word))
            return false;
    return true;
}

bool ComesBefore(const StockProduct& a, const StockProduct& b)
{
    // The brand decides first; the part is compared only when NaturalCompare finds the brands
    // equal.
    for (const auto& [x, y] : {std::pair(&a.brand, &b.brand), std::pair(&a.part, &b.part)})
        if (const int order = NaturalCompare(*x, *y); order != 0)
            return order < 0;
    // Equal but for case or leading zeros: a fixed order all the same.
    for (const auto& [x, y] : {std::pair(&a.brand, &b.brand), std::pair(&a.part, &b.part)})
        if (const int order = x->compare(*y); order != 0)
            return order < 0;
    return false;
}
