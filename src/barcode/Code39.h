#pragma once
#include "settings/LabelOptions.h"
#include "text/GbkText.h"

#include <QByteArray>
#include <array>
#include <optional>
#include <vector>

// Map from a one-byte text to its Code 39 pattern: 12 modules, "1" a bar module and "0" a
// space module, narrow elements one module wide and wide elements two. Created empty and
// filled once by FillPatternTable; keys are case-sensitive bytes.
class Code39PatternTable {
public:
    void Add(char key, const QByteArray& pattern);
    // nullptr when the byte is not a key.
    const QByteArray* Find(char key) const;
    int size() const { return int(order_.size()); }
    // Keys in insertion order.
    const std::vector<char>& keys() const { return order_; }

private:
    std::array<QByteArray, 256> patterns_;
    std::array<bool, 256> present_{};
    std::vector<char> order_;
};

inline constexpr int kCode39PatternLength = 12;

// Adds the 44 characters of Code 39 (A-Z, 0-9, + - * / % $ . and space) in that order.
void FillPatternTable(Code39PatternTable& table);

// The pattern of a one-byte text, or the empty text for anything else.
QByteArray LookupPattern(const Code39PatternTable& table, const GbkText& character);

// "000" + start "*" + "0" + (pattern + "0") per byte of text + stop "*" + "000". A byte
// without a pattern contributes only its gap module; no check character is added.
QByteArray BuildModuleString(const Code39PatternTable& table, const GbkText& text);

// The filled table, for callers without application state (command line, tests).
const Code39PatternTable& StandardPatternTable();

// --- With label options ---

// The value of a Code 39 data character for the modulo-43 check (0-9, A-Z, "-", ".", space,
// "$", "/", "+", "%" in that order give 0 ... 42); nullopt for any other byte.
std::optional<int> Code39CharacterValue(char character);
// The modulo-43 check character of a symbol's data characters: the sum of their values,
// modulo 43, as a character. Bytes that are no Code 39 character add nothing, as they add
// no character to the symbol.
char Code39CheckCharacter(const QByteArray& symbolCharacters);

// The standard's Full ASCII pairs: every byte of 0 ... 127 as one or two of the 43 data
// characters ("a" as "+A", "/" as "/O", "-" and "." and upper case as themselves). Bytes
// above 127 stay as they are: no pattern, one space module, as without Full ASCII.
QByteArray FullAsciiText(const QByteArray& text);

// What a label's bars carry between start and stop with these options: the text (in Full
// ASCII pairs with fullAscii) and the check character with checkCharacter. A plain Code 39
// reader reports exactly this; a reader in Full ASCII mode reports the text with the check
// character read as part of the pairs. Bytes without a pattern stay in it, as gaps.
QByteArray EncodedText(const GbkText& text, const LabelOptions& options);
// What a label's caption reads: the text, and its check character with showCheckCharacter
// (and checkCharacter).
GbkText CaptionText(const GbkText& text, const LabelOptions& options);

// How wide the elements of a symbol are, in units of the module string, and a unit in
// picture pixels: ratio 2 and 3 count whole modules (2 pixels each), ratio 2.5 half modules
// (1 pixel each, so a narrow element is 2 pixels and a wide one 5), so that every element
// is a whole number of pixels.
struct ModuleGeometry {
    int narrowUnits = 1;
    int wideUnits = 2;
    int pixelsPerUnit = 2;
};
ModuleGeometry ModuleGeometryFor(BarRatio ratio);

// The symbol of EncodedText(text, options) in units of ModuleGeometryFor(options.ratio):
// quiet zone, start, gap, (character + gap) per byte, stop, quiet zone. The default options
// give BuildModuleString(table, text).
QByteArray BuildModuleString(const Code39PatternTable& table, const GbkText& text, const LabelOptions& options);
