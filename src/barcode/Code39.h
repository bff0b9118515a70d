#pragma once
#include "text/GbkText.h"

#include <QByteArray>
#include <array>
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
