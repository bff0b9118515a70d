#pragma once
#include "text/GbkText.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A list of codes another system wrote: one code a line, optionally a second column with
// the number of copies, separated by a comma, a semicolon or a tab. Fields may be quoted as
// CSV quotes them ("A,1" or "say ""hi"""); a quoted field ends on its own line. Blank lines
// are skipped. The first line that is not blank is a header, and skipped, only when it has
// a second column that is not a number ("条码,数量"); otherwise it is data like any other.
//
// The bytes are UTF-8 when they begin with a byte order mark or are valid UTF-8 throughout,
// else GBK. Codes become GBK, the table's own texts.

// Copies a line may ask for.
inline constexpr int kMaxListCopies = 9999;
// The longest code the data table takes: its label must fit a label canvas (32627 pixels,
// 2 a module) with the widest options, every byte a Full ASCII pair of wide-ratio characters
// (16 modules each) between start, stop and quiet zones of 51 modules: (16313 - 51) / 32.
inline constexpr qsizetype kMaxListCodeBytes = 508;
// Larger files are refused unread: 256 MiB is far beyond the rows the data table holds.
inline constexpr qint64 kMaxListFileBytes = qint64(256) * 1024 * 1024;

enum class CodeListEncoding { Utf8, Gbk };

enum class CodeListFault {
    None,
    Unreadable,  // the file could not be read, or is too large to be a list
    NoCodes,     // nothing but blank lines (and a header)
    BadQuantity, // the second column is not a whole number 0 ... kMaxListCopies
    CodeTooLong, // longer than kMaxListCodeBytes in GBK
    BadLine,     // an unclosed quote, a third column, an empty code, a control character,
                 // broken UTF-8 or a character GBK cannot hold
};

struct CodeListRow {
    GbkText code;
    std::optional<int> copies; // none: the copies the caller gives every row
};

struct CodeList {
    std::vector<CodeListRow> rows;
    CodeListEncoding encoding = CodeListEncoding::Utf8;
    CodeListFault fault = CodeListFault::None;
    int faultLine = 0; // the first bad line, counting from 1, for the line faults
    QString readError; // the system's reason, for Unreadable
    bool ok() const { return fault == CodeListFault::None; }
};

// Reads a whole list. A list with a fault has no rows: one bad line loads nothing.
CodeList ReadCodeList(QByteArrayView bytes);
// The same for a file, or for what an open device (standard input) gives up to its end.
CodeList ReadCodeListFile(const QString& path);
CodeList ReadCodeListFrom(QIODevice& device);

// The window's message for a list with a fault (Unreadable: the same "文件打开失败" as a
// table file that cannot be read); the empty text for a list without one.
QString CodeListMessage(const CodeList& list);
