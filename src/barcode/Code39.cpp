#include "Code39.h"

namespace {

struct PatternEntry {
    char key;
    const char* pattern;
};

// The published Code 39 character set, in the order the table is filled.
constexpr PatternEntry kCode39Patterns[] = {
    {'A', "110101001011"}, {'B', "101101001011"}, {'C', "110110100101"}, {'D', "101011001011"},
    {'E', "110101100101"}, {'F', "101101100101"}, {'G', "101010011011"}, {'H', "110101001101"},
    {'I', "101101001101"}, {'J', "101011001101"}, {'K', "110101010011"}, {'L', "101101010011"},
    {'M', "110110101001"}, {'N', "101011010011"}, {'O', "110101101001"}, {'P', "101101101001"},
    {'Q', "101010110011"}, {'R', "110101011001"}, {'S', "101101011001"}, {'T', "101011011001"},
    {'U', "110010101011"}, {'V', "100110101011"}, {'W', "110011010101"}, {'X', "100101101011"},
    {'Y', "110010110101"}, {'Z', "100110110101"}, {'0', "101001101101"}, {'1', "110100101011"},
    {'2', "101100101011"}, {'3', "110110010101"}, {'4', "101001101011"}, {'5', "110100110101"},
    {'6', "101100110101"}, {'7', "101001011011"}, {'8', "110100101101"}, {'9', "101100101101"},
    {'+', "100101001001"}, {'-', "100101011011"}, {'*', "100101101101"}, {'/', "100100101001"},
    {'%', "101001001001"}, {'$', "100100100101"}, {'.', "110010101101"}, {' ', "100110101101"},
};
static_assert(std::size(kCode39Patterns) == 44, "Code 39 has 43 characters plus the start/stop *");

constexpr bool AllPatternsHave12Modules()
{
    for (const auto& entry : kCode39Patterns) {
        int n = 0;
        while (entry.pattern[n] != '\0')
            ++n;
        if (n != kCode39PatternLength)
            return false;
    }
    return true;
}
static_assert(AllPatternsHave12Modules());

} // namespace

void Code39PatternTable::Add(char key, const QByteArray& pattern)
{
    const auto index = static_cast<unsigned char>(key);
    if (!present_[index])
        order_.push_back(key);
    present_[index] = true;
    patterns_[index] = pattern;
}

const QByteArray* Code39PatternTable::Find(char key) const
{
    const auto index = static_cast<unsigned char>(key);
    return present_[index] ? &patterns_[index] : nullptr;
}

void FillPatternTable(Code39PatternTable& table)
{
    for (const auto& entry : kCode39Patterns)
        table.Add(entry.key, QByteArray(entry.pattern));
}

QByteArray LookupPattern(const Code39PatternTable& table, const GbkText& character)
{
    if (character.size() != 1)
        return {};
    const QByteArray* pattern = table.Find(character[0]);
    return pattern ? *pattern : QByteArray();
}

QByteArray BuildModuleString(const Code39PatternTable& table, const GbkText& text)
{
    const QByteArray start = LookupPattern(table, "*");
    const QByteArray& stop = start;
    QByteArray modules;
    modules.reserve(31 + 13 * text.size());
    modules.append("000").append(start).append('0');
    // Byte by byte: a double-byte character is two lookups, each missing, each a gap.
    for (const char byte : text) {
        if (const QByteArray* pattern = table.Find(byte))
            modules.append(*pattern);
        modules.append('0');
    }
    modules.append(stop).append("000");
    return modules;
}

const Code39PatternTable& StandardPatternTable()
{
    static const Code39PatternTable table = [] {
        Code39PatternTable filled;
        FillPatternTable(filled);
        return filled;
    }();
    return table;
}
