/*
 * Encodes GBK text as a Code 39 module string. A pattern table maps each byte to its 12-module
 * pattern. BuildModuleString wraps the looked-up patterns in quiet zones, the '*' start/stop
 * pattern and one-module gaps. EncodedText can first rewrite the text as Full ASCII pairs and
 * append a modulo-43 check character, and CaptionText adds that same check character to the
 * readable line. The option-taking builder widens each element to the chosen ratio's units.
 * StandardPatternTable fills one shared table the first time it is called.
 */
#include "Code39.h"

namespace {

struct PatternEntry {
    char key;
    const char* pattern;
};

// The published Code 39 character set, in the order the table is filled.
constexpr PatternEntry kCode39Patterns[] = {
    {'A', "110101001011"}, {'B', "101101001011"}, {'C', "110110100101"}, {'D', "101011001011"}, {'E', "110101100101"},
    {'F', "101101100101"}, {'G', "101010011011"}, {'H', "110101001101"}, {'I', "101101001101"}, {'J', "101011001101"},
    {'K', "110101010011"}, {'L', "101101010011"}, {'M', "110110101001"}, {'N', "101011010011"}, {'O', "110101101001"},
    {'P', "101101101001"}, {'Q', "101010110011"}, {'R', "110101011001"}, {'S', "101101011001"}, {'T', "101011011001"},
    {'U', "110010101011"}, {'V', "100110101011"}, {'W', "110011010101"}, {'X', "100101101011"}, {'Y', "110010110101"},
    {'Z', "100110110101"}, {'0', "101001101101"}, {'1', "110100101011"}, {'2', "101100101011"}, {'3', "110110010101"},
    {'4', "101001101011"}, {'5', "110100110101"}, {'6', "101100110101"}, {'7', "101001011011"}, {'8', "110100101101"},
    {'9', "101100101101"}, {'+', "100101001001"}, {'-', "100101011011"}, {'*', "100101101101"}, {'/', "100100101001"},
    {'%', "101001001001"}, {'$', "100100100101"}, {'.', "110010101101"}, {' ', "100110101101"},
};
static_assert(std::size(kCode39Patterns) == 44, "Code 39 has 43 characters plus the start/stop *");

// Counts each pattern's characters at compile time, so a pattern of the wrong length stops the
// build.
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

// The check values in order: a character's value is its place here.
constexpr char kCheckValueOrder[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// The -1 drops the terminating zero, leaving the 43 value characters.
static_assert(sizeof(kCheckValueOrder) - 1 == 43);

// The Full ASCII pair of each byte 0 ... 127 (ISO/IEC 16388, annex of Full ASCII); a
// one-character entry stands for itself.
constexpr const char* kFullAsciiPairs[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O", "$P", "$Q", "$R",
    "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E", " ",  "/A", "/B", "/C", "/D", "/E",
    "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
    "9",  "/Z", "%F", "%G", "%H", "%I", "%J", "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",
    "L",  "M",  "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N",
    "%O", "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O", "+P", "+Q",
    "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

} // namespace

void Code39PatternTable::Add(char key, const QByteArray& pattern)
{
    // The cast turns bytes above 127 into non-negative indices, e.g. 0xB0 becomes 176, not -80.
    const auto index = static_cast<unsigned char>(key);
    // Re-adding a key replaces its pattern but keeps its first place in order_, so each key is
    // listed once.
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
    // Only a one-byte character can have a pattern; an empty or two-byte one gives an empty
    // result.
    if (character.size() != 1)
        return {};
    const QByteArray* pattern = table.Find(character[0]);
    return pattern ? *pattern : QByteArray();
}

QByteArray BuildModuleString(const Code39PatternTable& table, const GbkText& text)
{
    // Start and stop are both the '*' pattern, or empty if the table lacks '*'.
    const QByteArray start = LookupPattern(table, "*");
    const QByteArray& stop = start;
    QByteArray modules;
    // This is the exact size when every byte is found: 3 + 12 + 1 before the text and 12 + 3 after
    // make 31, plus 12 + 1 per byte. Five bytes reserve 96.
    modules.reserve(31 + 13 * text.size());
    modules.append("000").append(start).append('0');
    // Byte by byte: a double-byte character is two lookups, each missing, each a gap.
    for (const char byte : text) {
        if (const QByteArray* pattern = table.Find(byte))
            modules.append(*pattern);
        // The gap follows every byte, so a byte with no pattern leaves only a single '0'.
        modules.append('0');
    }
    modules.append(stop).append("000");
    return modules;
}

const Code39PatternTable& StandardPatternTable()
{
    // Filled once, on the first call; C++ runs a static local's initialisation once, even across
    // threads.
    static const Code39PatternTable table = [] {
        Code39PatternTable filled;
        FillPatternTable(filled);
        return filled;
    }();
    return table;
}

std::optional<int> Code39CharacterValue(char character)
{
    // A linear search over the 43 values; '*' and any byte outside the set give nullopt.
    for (int value = 0; value < 43; ++value) {
        if (kCheckValueOrder[value] == character)
            return value;
    }
    return std::nullopt;
}

char Code39CheckCharacter(const QByteArray& symbolCharacters)
{
    int sum = 0;
    for (const char character : symbolCharacters)
        sum = (sum + Code39CharacterValue(character).value_or(0)) % 43;
    return kCheckValueOrder[sum];
}

QByteArray FullAsciiText(const QByteArray& text)
{
    QByteArray pairs;
    pairs.reserve(text.size() * 2);
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        // Bytes from 128 upward, such as GBK lead and trail bytes, pass through unchanged; each
        // lower byte becomes its one- or two-character entry, hence the reserve of twice the size.
        if (code < 128)
            pairs.append(kFullAsciiPairs[code]);
        else
            pairs.append(byte);
    }
    return pairs;
}

QByteArray EncodedText(const GbkText& text, const LabelOptions& options)
{
    // Full ASCII conversion comes first, so the check character is summed over the characters
    // actually encoded.
    QByteArray encoded = options.fullAscii ? FullAsciiText(text) : QByteArray(text);
    if (options.checkCharacter)
        encoded.append(Code39CheckCharacter(encoded));
    return encoded;
}

GbkText CaptionText(const GbkText& text, const LabelOptions& options)
{
    if (!options.checkCharacter || !options.showCheckCharacter)
        return text;
    // The check character comes from the same Full ASCII encoding EncodedText would build, but it
    // is appended to the unconverted text.
    return text + Code39CheckCharacter(EncodedText(text, {.fullAscii = options.fullAscii}));
}

ModuleGeometry ModuleGeometryFor(BarRatio ratio)
{
    switch (ratio) {
    case BarRatio::Two: return {1, 2, 2};
    // Doubling the unit keeps a 2.5 ratio whole: narrow 2, wide 5.
    case BarRatio::TwoAndAHalf: return {2, 5, 1};
    case BarRatio::Three: return {1, 3, 2};
    }
    // Reached only for a value outside the enum, which yields a default-constructed geometry.
    return {};
}

namespace {

// A 12-module pattern's elements, each a run of one module (narrow) or two (wide), at
// the geometry's widths.
void AppendElements(QByteArray& units, const QByteArray& pattern, const ModuleGeometry& geometry)
{
    // Splits the pattern into runs of equal characters. A run of one counts as narrow, any longer
    // run as wide. Under BarRatio::Three, "110" becomes "111" then "0".
    for (qsizetype i = 0; i < pattern.size();) {
        qsizetype end = i;
        while (end < pattern.size() && pattern[end] == pattern[i])
            ++end;
        units.append(end - i == 1 ? geometry.narrowUnits : geometry.wideUnits, pattern[i]);
        i = end;
    }
}

} // namespace

QByteArray BuildModuleString(const Code39PatternTable& table, const GbkText& text, const LabelOptions& options)
{
    const QByteArray encoded = EncodedText(text, options);
    const ModuleGeometry geometry = ModuleGeometryFor(options.ratio);
    // The two-to-one ratio with the narrow quiet zone takes the plain builder's path, with its
    // fixed "000" margins.
    if (options.ratio == BarRatio::Two && options.quietZone == LabelOptions::kNarrowQuietZone)
        return BuildModuleString(table, encoded);

    const QByteArray gap(geometry.narrowUnits, '0');
    // quietZone counts narrow elements: 10 at TwoAndAHalf gives 20 zero units.
    const QByteArray quiet(qsizetype(options.quietZone) * geometry.narrowUnits, '0');
    const QByteArray start = LookupPattern(table, "*");
    QByteArray units;
    units.append(quiet);
    AppendElements(units, start, geometry);
    units.append(gap);
    // As in the plain builder, a byte with no pattern contributes only its gap.
    for (const char byte : encoded) {
        if (const QByteArray* pattern = table.Find(byte))
            AppendElements(units, *pattern, geometry);
        units.append(gap);
    }
    AppendElements(units, start, geometry);
    units.append(quiet);
    return units;
}
