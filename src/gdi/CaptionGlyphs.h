#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <array>
#include <deque>
#include <optional>

class QPaintDevice;

// Lines of text in a few fonts, drawn many thousand times (a label sheet's captions), as
// glyph runs made from each font's glyphs and advances, looked up once per font. Laying
// out every caption as a text costs more than the rest of a page of labels. Only printable
// ASCII is drawn this way: that is what serials are made of, and it needs no shaping, no
// kerning the caption would miss, and no fallback font.
class CaptionGlyphs {
public:
    // The text as a run whose origin is its baseline's left end, placed in `rect` as
    // DrawTextFlag::Center | Top | SingleLine places it; nothing when the text has a character
    // outside printable ASCII or one the font has no glyph for. The font is in the
    // device's pixels.
    std::optional<QGlyphRun> Run(const QString& text, const QRect& rect, const QFont& font, QPaintDevice* device);
    // The same glyphs and places added to the end of glyphs and positions, for many texts
    // drawn as one run; the raw font they are in, or null (and nothing added) when Run
    // would answer nothing.
    const QRawFont* Append(const QString& text, const QRect& rect, const QFont& font, QPaintDevice* device,
                           QList<quint32>& glyphs, QList<QPointF>& positions);

private:
    static constexpr int kFirst = 0x20;
    static constexpr int kCount = 0x7f - kFirst;
    struct Face {
        QFont font;
        QRawFont raw;
        qreal ascent = 0;
        std::array<quint32, kCount> glyphs{};
        std::array<qreal, kCount> advances{};
    };
    const Face* FaceOf(const QFont& font, QPaintDevice* device);

    std::deque<Face> faces_; // a face stays where it is while others are added
    QList<quint32> glyphs_;  // the last run's, reused
    QList<QPointF> positions_;
};
