/*
 * Reads a list of codes for a batch run. The input is read from a file or device up to a size
 * limit, classed as UTF-8 (by byte order mark or by being valid UTF-8) or otherwise GBK, and split
 * into lines and comma, semicolon or tab separated fields, with quoting as in CSV. Each line gives
 * a code and an optional copy count; a first line of two fields whose second does not look like a
 * number is skipped as a header. Any faulty line refuses the whole list, leaving it with no rows
 * and recording the fault and the line number. CodeListMessage turns that fault into the
 * operator's message.
 */
#include "CodeList.h"

#include <QFile>
#include <algorithm>

namespace {

// The UTF-8 byte order mark.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool IsSeparator(char c) { return c == ',' || c == ';' || c == '\t'; }
// Tab counts both as blank, for skipping empty lines, and as a field separator.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF, so that a GBK
// file is never taken for UTF-8 because a decoder would have patched it up.
bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int trail = 0;
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 would only start overlong two-byte forms, and F5 and above would lead beyond
        // U+10FFFF, so these leads fall through to false.
        if (c >= 0xC2 && c <= 0xDF) {
            trail = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            trail = 2;
            // After E0 the second byte must be at least A0 to rule out overlong forms; after ED it
            // must be at most 9F to rule out the surrogates D800 to DFFF.
            if (c == 0xE0)
                low = 0xA0;
            if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            trail = 3;
            // After F0 the second byte must be at least 90 to rule out overlong forms; after F4 it
            // must be at most 8F to stay within U+10FFFF.
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // end - p also counts the lead byte, so a value of trail or less means the sequence is cut
        // off.
        if (end - p <= trail)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= trail; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += trail + 1;
    }
    return true;
}

bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

QByteArrayView TrimSpaces(QByteArrayView text)
{
    // Only spaces are trimmed; tabs never reach here because they end a field.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == ' ')
        ++from;
    while (to > from && text[to - 1] == ' ')
        --to;
    return text.sliced(from, to - from);
}

// The fields of one line into `fields` (emptied first; one vector serves every line of a
// long list); false for an unclosed quote or text after a closing one.
bool SplitFields(QByteArrayView line, std::vector<QByteArray>& fields)
{
    fields.clear();
    qsizetype at = 0;
    for (;;) {
        // Spaces before an opening quote are skipped, so ` "a"` is still read as a quoted field.
        while (at < line.size() && line[at] == ' ')
            ++at;
        QByteArray field;
        if (at < line.size() && line[at] == '"') {
            ++at;
            for (;;) {
                if (at >= line.size())
                    return false;
                if (line[at] == '"') {
                    // A doubled quote inside quotes stands for one quote: `"a""b"` reads as a"b.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += line[at++];
            }
            while (at < line.size() && line[at] == ' ')
                ++at;
            // After the closing quote only spaces may come before the separator or the line's end;
            // `"a"b` is refused.
            if (at < line.size() && !IsSeparator(line[at]))
                return false;
        } else {
            const qsizetype from = at;
            while (at < line.size() && !IsSeparator(line[at]))
                ++at;
            // An unquoted field loses its outer spaces, while a quoted one keeps every byte
            // between its quotes.
            field = TrimSpaces(line.sliced(from, at - from)).toByteArray();
        }
        fields.push_back(std::move(field));
        if (at >= line.size())
            return true;
        ++at; // the separator; a line ending in one has an empty last field
    }
}

// As a person reads it: "-3", "1.5" and "10000" are numbers, if not quantities.
bool LooksLikeNumber(QByteArrayView text)
{
    // "+", "." and "" have no digits and are refused; ".5" and "1." are accepted.
    qsizetype at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool digits = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
        digits = true;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
            digits = true;
        }
    }
    return digits && at == text.size();
}

// Only plain digits are accepted, so a sign, space or decimal point gives nullopt. Zero is
// allowed, and the check after each digit stops the value as soon as it passes kMaxListCopies.
std::optional<int> ReadQuantity(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kMaxListCopies)
            return std::nullopt;
    }
    return value;
}

std::optional<GbkText> CodeAsGbk(const QByteArray& field, CodeListEncoding encoding)
{
    // Control bytes and DEL are refused in either encoding; this catches a tab kept inside quotes.
    for (const char c : field) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    // A GBK list, or ASCII text (which is the same in both encodings), passes through byte for
    // byte.
    if (encoding == CodeListEncoding::Gbk || IsAscii(field))
        return field;
    if (!IsValidUtf8(field))
        return std::nullopt;
    const QString text = QString::fromUtf8(field);
    GbkText gbk = QStringToGbk(text);
    // GBK's replacement '?' would put a different code on the label than the list holds.
    if (GbkToQString(gbk) != text)
        return std::nullopt;
    return gbk;
}

// A refused list has no rows, only the fault, the line and the encoding.
CodeList Refused(CodeListFault fault, int line, CodeListEncoding encoding)
{
    CodeList list;
    list.encoding = encoding;
    list.fault = fault;
    list.faultLine = line;
    return list;
}

} // namespace

CodeList ReadCodeList(QByteArrayView bytes)
{
    CodeList list;
    // With a byte order mark the list is UTF-8 whatever follows; each field is still checked by
    // CodeAsGbk.
    if (bytes.startsWith(QByteArrayView(kByteOrderMark))) {
        bytes = bytes.sliced(3);
        list.encoding = CodeListEncoding::Utf8;
    } else {
        // A file of plain ASCII is valid UTF-8 and so is classed as UTF-8.
        list.encoding = IsValidUtf8(bytes) ? CodeListEncoding::Utf8 : CodeListEncoding::Gbk;
    }

    // One row per line at most, plus one for a last line without a newline.
    list.rows.reserve(size_t(bytes.count('\n')) + 1);
    std::vector<QByteArray> fields;
    bool headerPossible = true;
    int lineNumber = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(at, end - at);
        at = end + 1;
        ++lineNumber;
        // CRLF lines lose their carriage return.
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines are still counted, so the line number in a fault matches the file's own
        // line.
        if (std::all_of(line.begin(), line.end(), IsBlank))
            continue;

        if (!SplitFields(line, fields))
            return Refused(CodeListFault::BadLine, lineNumber, list.encoding);
        // Empty trailing fields are dropped but at least one field is kept: "A,," becomes "A" and
        // ",," becomes one empty field.
        while (fields.size() > 1 && fields.back().isEmpty())
            fields.pop_back();
        // Only the first non-blank line can be a header: "条码,数量" is skipped there. "A,x" there is
        // also skipped, while on a later line it is refused as a bad quantity.
        const bool header = headerPossible && fields.size() == 2 && !LooksLikeNumber(fields[1]);
        headerPossible = false;
        if (header)
            continue;
        // More than two fields, or an empty code, is a bad line.
        if (fields.size() > 2 || fields[0].isEmpty())
            return Refused(CodeListFault::BadLine, lineNumber, list.encoding);

        CodeListRow row;
        // With a single field, the row keeps its default copies.
        if (fields.size() == 2) {
            row.copies = ReadQuantity(fields[1]);
            if (!row.copies)
                return Refused(CodeListFault::BadQuantity, lineNumber, list.encoding);
        }
        std::optional<GbkText> code = CodeAsGbk(fields[0], list.encoding);
        if (!code)
            return Refused(CodeListFault::BadLine, lineNumber, list.encoding);
        // The limit counts GBK bytes, so a code of two-byte characters reaches it at half as many
        // characters.
        if (code->size() > kMaxListCodeBytes)
            return Refused(CodeListFault::CodeTooLong, lineNumber, list.encoding);
        row.code = std::move(*code);
        list.rows.push_back(std::move(row));
    }
    if (list.rows.empty())
        return Refused(CodeListFault::NoCodes, 0, list.encoding);
    return list;
}

CodeList ReadCodeListFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The encoding is only a placeholder here; the file's error text is kept for the caller.
        CodeList unreadable = Refused(CodeListFault::Unreadable, 0, CodeListEncoding::Utf8);
        unreadable.readError = file.errorString();
        return unreadable;
    }
    return ReadCodeListFrom(file);
}

CodeList ReadCodeListFrom(QIODevice& device)
{
    CodeList unreadable = Refused(CodeListFault::Unreadable, 0, CodeListEncoding::Utf8);
    const QString tooLarge = QStringLiteral("larger than %1 MiB").arg(kMaxListFileBytes / (1024 * 1024));
    // A size of 0 is also what a pipe reports; it is read to its end, counting.
    if (device.size() > kMaxListFileBytes) {
        unreadable.readError = tooLarge;
        return unreadable;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        // Reading until read returns 0 also works for devices whose size is unknown.
        const qint64 got = device.read(buffer, sizeof buffer);
        if (got < 0) {
            unreadable.readError = device.errorString();
            return unreadable;
        }
        if (got == 0)
            break;
        // The limit is checked before appending, so the buffer never grows past kMaxListFileBytes
        // even on a pipe.
        if (bytes.size() + got > kMaxListFileBytes) {
            unreadable.readError = tooLarge;
            return unreadable;
        }
        bytes.append(buffer, got);
    }
    return ReadCodeList(bytes);
}

QString CodeListMessage(const CodeList& list)
{
    // Line numbers start at 1; 0 appears only for faults with no line.
    const QString line = QString::number(list.faultLine);
    switch (list.fault) {
    case CodeListFault::None: return QString();
    case CodeListFault::Unreadable: return QStringLiteral("抱歉~ 文件打开失败!");
    case CodeListFault::NoCodes: return QStringLiteral("抱歉~ 列表中没有条码!");
    case CodeListFault::BadQuantity:
        return QStringLiteral("抱歉~ 列表第%1行的数量不是0到%2的整数,未载入任何条码!").arg(line).arg(kMaxListCopies);
    case CodeListFault::CodeTooLong: return QStringLiteral("抱歉~ 列表第%1行的条码太长,未载入任何条码!").arg(line);
    case CodeListFault::BadLine: return QStringLiteral("抱歉~ 列表第%1行无法读取,未载入任何条码!").arg(line);
    }
    // Reached only for a value outside the enumeration.
    return QString();
}
