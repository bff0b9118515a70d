#include "GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Stateless, so that a trailing lone lead byte is dropped instead of being held back
// for a next call that never comes, and so that one converter can serve every call:
// opening the ICU converter costs more than converting a label's text.
QString GbkToQString(const GbkText& bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    Q_ASSERT(decoder.isValid());
    QString text = decoder.decode(bytes);
    decoder.resetState();
    return text;
}

GbkText QStringToGbk(const QString& text)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    GbkText bytes = encoder.encode(text);
    encoder.resetState();
    return bytes;
}
