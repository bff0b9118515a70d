/*
 * Decides what text a cell shows and with which draw flags, and supplies the date reading and
 * strftime-style writing that date columns use. DisplayTextOf picks a branch by row and column
 * kind: headings, check boxes, numbers through FormatFixed, dates through ReadTextAsDate and then
 * FormatDate, and otherwise the cell's own text. Masking comes last, after formatting. FormatDate
 * walks the GBK format byte by byte and hands each conversion to AppendConversion, which writes
 * English month and day names; only %x follows the system locale.
 */
#include "table/paint/CellPainterText.h"

#include "gdi/TextRoutine.h"
#include "table/model/GridCtrl.h"
#include "text/NumberText.h"

#include <QLocale>
#include <array>

namespace {

// Decimals outside 0 to 9 mean the column fixes no decimals, and NumberText then returns the text
// unformatted.
bool HasDecimals(const ColumnKindRecord& kind) { return kind.decimals >= 0 && kind.decimals <= 9; }

GbkText NumberText(const ColumnKindRecord& kind, const GbkText& text)
{
    return HasDecimals(kind) ? FormatFixed(ReadTextAsNumber(text), kind.decimals) : text;
}

const GbkText& CheckMarkText()
{
    // Converted once, on first use; the returned reference stays valid for the life of the
    // program.
    static const GbkText mark = QStringToGbk(QStringLiteral("√"));
    return mark;
}

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

// Zero-pads to width unless the # flag drops the zeros: Number(5, 2, false) is "05" and Number(5,
// 2, true) is "5".
QByteArray Number(int value, int width, bool dropZeros)
{
    QByteArray digits = QByteArray::number(value);
    if (!dropZeros && digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return digits;
}

// One conversion of FormatDate; false when the character is no conversion we know.
bool AppendConversion(QByteArray& out, const QDate& date, char conversion, bool dropZeros)
{
    switch (conversion) {
    case 'Y': out += QByteArray::number(date.year()); return true;
    case 'y': out += Number(date.year() % 100, 2, dropZeros); return true;
    case 'm': out += Number(date.month(), 2, dropZeros); return true;
    case 'd': out += Number(date.day(), 2, dropZeros); return true;
    case 'e':
        // %e pads the day with a space instead of a zero, so day 5 is " 5"; with # it is plain
        // "5".
        out += dropZeros ? Number(date.day(), 1, true) : QByteArray::number(date.day()).rightJustified(2, ' ');
        return true;
    case 'j': out += Number(date.dayOfYear(), 3, dropZeros); return true;
    case 'B': out += kMonthNames[size_t(date.month() - 1)]; return true;
    case 'b':
    case 'h': out += QByteArray(kMonthNames[size_t(date.month() - 1)]).left(3); return true;
    case 'A': out += kDayNames[size_t(date.dayOfWeek() - 1)]; return true;
    case 'a': out += QByteArray(kDayNames[size_t(date.dayOfWeek() - 1)]).left(3); return true;
    case 'D':
        out += Number(date.month(), 2, dropZeros) + '/' + Number(date.day(), 2, dropZeros) + '/'
               + Number(date.year() % 100, 2, dropZeros);
        return true;
    case 'F':
        out += QByteArray::number(date.year()) + '-' + Number(date.month(), 2, false) + '-'
               + Number(date.day(), 2, false);
        return true;
    case 'x': out += QStringToGbk(QLocale::system().toString(date, QLocale::ShortFormat)); return true;
    case 'H':
    case 'I':
    case 'M':
    // A date carries no time, so hours, minutes and seconds print as zeros and %p always as AM.
    case 'S': out += dropZeros ? "0" : "00"; return true;
    case 'p': out += "AM"; return true;
    case '%': out += '%'; return true;
    default: return false;
    }
}

} // namespace

std::optional<QDate> ReadTextAsDate(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only the date counts; a time written after it is ignored.
    const qsizetype space = trimmed.indexOf(u' ');
    const QString datePart = space > 0 ? trimmed.left(space) : trimmed;
    static const char* const kForms[] = {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd", "yyyy年M月d日"};
    // The fixed forms are tried first and in order, so a numeric ISO date reads the same whatever
    // the user's locale.
    for (const char* form : kForms) {
        const QDate date = QDate::fromString(datePart, QString::fromUtf8(form));
        if (date.isValid())
            return date;
    }
    const QLocale locale = QLocale::system();
    // Locale formats are tried on the whole text before the date part, so a locale form that
    // contains spaces, such as a long date, can still match.
    for (const QString& candidate : {trimmed, datePart}) {
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QDate date = locale.toDate(candidate, type);
            if (date.isValid())
                return date;
        }
    }
    return std::nullopt;
}

GbkText FormatDate(const QDate& date, const GbkText& format)
{
    GbkText out;
    if (!date.isValid())
        return out;
    for (qsizetype i = 0; i < format.size();) {
        const auto byte = uchar(format[i]);
        // A GBK lead byte is copied together with its trail byte, so a trail byte equal to '%' is
        // never read as a conversion; a lead byte that ends the format is copied alone below.
        if (IsGbkLeadByte(byte) && i + 1 < format.size()) {
            out += format.mid(i, 2);
            i += 2;
            continue;
        }
        // A '%' that ends the format is copied literally.
        if (byte != '%' || i + 1 >= format.size()) {
            out += char(byte);
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        // With '#' the conversion is the byte after it. A '#' that ends the format stays as the
        // conversion, matches nothing, and comes out as "%#".
        const bool dropZeros = format[next] == '#';
        if (dropZeros && next + 1 < format.size())
            ++next;
        if (AppendConversion(out, date, format[next], dropZeros)) {
            i = next + 1;
        } else {
            out += '%';
            ++i;
        }
    }
    return out;
}

CellDisplayText DisplayTextOf(const CGridCtrl& table, int row, int column, CellSurface surface)
{
    const CGridCell* cell = table.GetCell(row, column);
    if (cell == nullptr)
        return {};
    // NoPrefix keeps '&' in cell text from being drawn as an accelerator underline.
    uint32_t flags = cell->GetFormat() | DrawTextFlag::NoPrefix;
    const GbkText& own = cell->GetText();
    const ColumnKindRecord* kind = table.FindColumnKind(column);
    const int32_t kindValue = kind ? kind->kind : ColumnKind::Text;

    GbkText chosen;
    // Fixed rows show their text whatever the column's kind, so a number column's heading is never
    // formatted.
    if (row < table.GetFixedRowCount()) {
        chosen = own;
        flags |= DrawTextFlag::NoClip;
    } else if (kindValue == ColumnKind::CheckBox) {
        if (cell->GetCheck())
            chosen = CheckMarkText();
        // Check-box cells replace the flags outright, dropping the cell's own format, and show
        // nothing when unchecked.
        flags = DrawTextFlag::Center | DrawTextFlag::VCenter | DrawTextFlag::SingleLine | DrawTextFlag::NoClip
                | DrawTextFlag::NoPrefix;
    } else if (ColumnKind::IsNumeric(kindValue) && !own.isEmpty()) {
        // Zero is tested after formatting, so "0.00" is hidden too; the currency symbol is added
        // only when the value stays shown.
        chosen = NumberText(*kind, own);
        // On screen a zero follows ShowZeroInNumCell; paper prints what the cell holds.
        if (surface == CellSurface::Screen && !table.ShowZeroInNumCell() && ReadTextAsNumber(chosen) == 0.0)
            chosen.clear();
        else if (kindValue == ColumnKind::Currency && !kind->currencySymbol.isEmpty())
            chosen.prepend(kind->currencySymbol);
    } else if (kindValue == ColumnKind::Date && !kind->dateFormat.isEmpty() && !own.isEmpty()) {
        // Text that reads as no date leaves chosen empty, so the cell shows nothing rather than
        // its raw text.
        if (const std::optional<QDate> date = ReadTextAsDate(GbkToQString(own)))
            chosen = FormatDate(*date, kind->dateFormat);
    } else {
        chosen = own;
    }

    // The star count is the GBK byte count, so a double-byte character shows two stars.
    if (cell->GetMasked())
        return {QString(chosen.size(), u'*'), flags};
    return {GbkToQString(chosen), flags};
}
