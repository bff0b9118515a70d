#include "GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Stateless, so that a trailing lone lead byte is dropped instead of being held back
// for a next call that never comes.
QString GbkToQString(const GbkText& bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

GbkText QStringToGbk(const QString& text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}
