/*
 * Caches, per font, the glyph index and horizontal advance of every printable ASCII character. A
 * string becomes glyph indices and positions by summing advances, and the line is then centred in
 * a rectangle, with its baseline at the top plus the ascent. Append adds to lists the caller owns,
 * so many captions can be batched; Run fills reused members and wraps them in a QGlyphRun.
 */
#include "CaptionGlyphs.h"

#include <QPaintDevice>

const CaptionGlyphs::Face* CaptionGlyphs::FaceOf(const QFont& font, QPaintDevice* device)
{
    // A font whose lookup failed is cached with an invalid raw font, so it answers null without
    // being tried again.
    for (const Face& face : faces_)
        if (face.font == font)
            return face.raw.isValid() ? &face : nullptr;
    Face face;
    face.font = font;
    // The font as a painter on this device resolves it, so that the glyphs are the ones a
    // text drawn there would get.
    face.raw = QRawFont::fromFont(device ? QFont(font, device) : font);
    if (face.raw.isValid()) {
        QString characters;
        // All 95 characters, from 0x20 to 0x7e, go into one string and are looked up in a single
        // call.
        for (int c = kFirst; c < kFirst + kCount; ++c)
            characters += QChar(c);
        const QList<quint32> glyphs = face.raw.glyphIndexesForString(characters);
        const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs);
        if (glyphs.size() == kCount && advances.size() == kCount) {
            for (int i = 0; i < kCount; ++i) {
                face.glyphs[size_t(i)] = glyphs[i];
                face.advances[size_t(i)] = advances[i].x();
            }
            face.ascent = face.raw.ascent();
        } else {
            // If either count differs, the whole face is made invalid rather than keeping a
            // partial table.
            face.raw = QRawFont();
        }
    }
    faces_.push_back(std::move(face));
    return faces_.back().raw.isValid() ? &faces_.back() : nullptr;
}

const QRawFont* CaptionGlyphs::Append(const QString& text, const QRect& rect, const QFont& font, QPaintDevice* device,
                                      QList<quint32>& glyphs, QList<QPointF>& positions)
{
    if (text.isEmpty())
        return nullptr;
    const Face* face = FaceOf(font, device);
    if (!face)
        return nullptr;
    const qsizetype first = glyphs.size();
    glyphs.resize(first + text.size());
    positions.resize(first + text.size());
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The index into the tables: ' ' is 0 and '~' is 94; anything else falls outside.
        const int c = text[i].unicode() - kFirst;
        // A space is glyph 0 in some faces: only another character's missing glyph counts.
        if (c < 0 || c >= kCount || (face->glyphs[size_t(c)] == 0 && c != 0)) {
            // A rejected text takes back what it added, so the lists keep only earlier texts.
            glyphs.resize(first);
            positions.resize(first);
            return nullptr;
        }
        glyphs[first + i] = face->glyphs[size_t(c)];
        positions[first + i] = QPointF(x, 0);
        x += face->advances[size_t(c)];
    }
    // A text 40 wide in a rect with left 100 and width 120 starts at x 140.
    const QPointF origin(rect.left() + (rect.width() - x) / 2, rect.top() + face->ascent);
    for (qsizetype i = first; i < positions.size(); ++i)
        positions[i] += origin;
    return &face->raw;
}

std::optional<QGlyphRun> CaptionGlyphs::Run(const QString& text, const QRect& rect, const QFont& font,
                                            QPaintDevice* device)
{
    // Clearing keeps the capacity of earlier runs.
    glyphs_.clear();
    positions_.clear();
    const QRawFont* raw = Append(text, rect, font, device, glyphs_, positions_);
    if (!raw)
        return std::nullopt;
    QGlyphRun run;
    run.setRawFont(*raw);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    return run;
}
