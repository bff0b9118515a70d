/*
 * Turns label texts into export file names: SafeLabelFileName reduces each text to a short,
 * portable stem, and ExportFileNames adds the format's extension and numbers repeats so that no
 * two names in one export differ only by case.
 */
#include "ExportFileNames.h"

#include <QSet>

namespace {

QString Extension(ExportFormat format, ExportNames names)
{
    switch (format) {
    // Bitmaps exported by number keep the ".jpg" name even though the bytes are BMP; by text they
    // get ".bmp".
    case ExportFormat::Bmp: return names == ExportNames::Number ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    case ExportFormat::Png: return QStringLiteral(".png");
    case ExportFormat::Svg: return QStringLiteral(".svg");
    case ExportFormat::Pdf: return QStringLiteral(".pdf");
    }
    return QStringLiteral(".jpg");
}

bool Kept(char32_t c) { return QChar::isLetter(c) || QChar::isDigit(c) || c == U'-' || c == U'_' || c == U'.'; }

} // namespace

QString SafeLabelFileName(const GbkText& text)
{
    QString stem;
    int bytes = 0;
    bool leading = true; // still in the dots a name starts with
    for (const char32_t c : GbkToQString(text).toUcs4()) {
        // Once a character other than a dot is seen, leading stays false, so only the run of dots
        // at the start is replaced: "../a" becomes "___a".
        leading = leading && c == U'.';
        const char32_t safe = !Kept(c) || leading ? U'_' : c;
        // The UTF-8 byte length of the character actually written, so the 200-byte limit is
        // measured in UTF-8.
        const int length = safe < 0x80 ? 1 : safe < 0x800 ? 2 : safe < 0x10000 ? 3 : 4;
        // Stops at the first character that would pass the limit, so no character is ever split.
        if (bytes + length > kMaxLabelFileStemBytes)
            break;
        bytes += length;
        stem += QString::fromUcs4(&safe, 1);
    }
    // A stem is empty only for an empty text, or when the first character alone is over the limit.
    return stem.isEmpty() ? QStringLiteral("_") : stem;
}

QStringList ExportFileNames(qsizetype count, const ExportChoice& choice)
{
    const QString extension = Extension(choice.format, ExportNames::Number);
    QStringList names;
    names.reserve(count);
    for (qsizetype number = 1; number <= count; ++number)
        names.append(QString::number(number) + extension);
    return names;
}

QStringList ExportFileNames(const QList<GbkText>& texts, const ExportChoice& choice)
{
    if (choice.names == ExportNames::Number)
        return ExportFileNames(texts.size(), choice);
    const QString extension = Extension(choice.format, ExportNames::Text);
    QStringList names;
    names.reserve(texts.size());
    QSet<QString> taken; // case-folded stems
    QHash<QString, int> nextCopy;
    taken.reserve(texts.size());
    for (const GbkText& text : texts) {
        const QString stem = SafeLabelFileName(text);
        QString name = stem;
        // Texts "A", "a", "A" become "A", "a-2", "A-3": the case-folded stem "a" keeps one counter
        // across all three.
        if (taken.contains(name.toCaseFolded())) {
            // Copies of one text come one after another; starting where its last copy ended
            // keeps a run of many copies from counting up from 2 each time.
            int& copy = nextCopy[stem.toCaseFolded()];
            copy = std::max(copy, 2);
            // The loop also skips a name that an earlier label's own text already produced, such
            // as a literal "A-2".
            do
                name = stem + u'-' + QString::number(copy++);
            while (taken.contains(name.toCaseFolded()));
        }
        taken.insert(name.toCaseFolded());
        names.append(name + extension);
    }
    return names;
}
