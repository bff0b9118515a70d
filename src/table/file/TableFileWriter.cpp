/*
 * Turns TableFileData into the bytes of a table file of the current version, in this order: a
 * header; the main record of counts and settings; then row heights, column widths, column kinds,
 * merges, cells with their pictures, fonts, attribute lists, formulas and sums. ByteSink gathers
 * the small little-endian fields into 64 KiB pieces before handing them to the caller's sink, and
 * passes large blocks straight through. SizesFit is checked before anything is written.
 * TableFileSize adds up the same record sizes the writer emits, so the in-memory overload can
 * reserve the exact size and assert that it matches.
 */
#include "TableFileWriter.h"

#include "TableFileFormat.h"
#include "picture/Bmp24.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

namespace F = TableFileFormat;

namespace {

// The version field and the size helpers (CellFixedBytes, MainRecordBytes) all use this one
// version, which keeps the written layout and TableFileSize in step.
constexpr int32_t kVersion = F::kCurrentVersion;

// The text's bytes up to its first zero byte.
qsizetype TextLength(const GbkText& text)
{
    // With no zero byte the whole text counts; memchr looks no further than size(), so no byte
    // past the end is read.
    const void* zero = std::memchr(text.constData(), '\0', size_t(text.size()));
    return zero ? static_cast<const char*>(zero) - text.constData() : text.size();
}

// How much of the text goes into a field of fieldSize bytes: all of it when it fits, else
// as many whole characters as fit, so that a field never ends in half a character.
qsizetype FieldLength(const GbkText& text, qsizetype fieldSize)
{
    const qsizetype length = TextLength(text);
    if (length <= fieldSize)
        return length;
    // Walks whole characters from the start, where a lead byte followed by another byte makes a
    // pair. Example: fieldSize 3 and a text of lead, trail, lead, trail (length 4): at i 0 the
    // step is 2 and fits, giving 2; at i 2 it would reach 4, so 2 is returned and the third byte
    // is left out.
    qsizetype fits = 0;
    for (qsizetype i = 0; i < length;) {
        // A lead byte that is the text's last byte counts as one byte, so it still takes a single
        // byte of the field.
        const qsizetype step = IsGbkLeadByte(uchar(text[i])) && i + 1 < length ? 2 : 1;
        if (i + step > fieldSize)
            break;
        i += step;
        fits = i;
    }
    return fits;
}

// Gathers the small fields into pieces of a useful size for the sink; large blocks (the
// pictures) pass straight through.
class ByteSink {
public:
    // The buffer is allocated once at full piece size and reused; used_ counts the bytes filled so
    // far.
    explicit ByteSink(const TableFileSink& sink) : sink_(sink), buffer_(kPieceBytes, Qt::Uninitialized) {}

    void Int32(int32_t value)
    {
        // Reserve flushes first when the 4 bytes would overrun the piece, so each value is written
        // whole into the buffer.
        Reserve(4);
        qToLittleEndian(value, buffer_.data() + used_);
        used_ += 4;
    }
    void Raw(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        // Blocks of a quarter piece or more go to the sink directly, after the buffered bytes are
        // flushed so that the byte order is kept; smaller blocks are copied into the buffer.
        if (bytes.size() >= kPieceBytes / 4) {
            Flush();
            // Once the sink has refused, ok_ stays false, and because && stops early the sink is
            // not called again.
            ok_ = ok_ && sink_(bytes);
            return;
        }
        Reserve(bytes.size());
        std::memcpy(buffer_.data() + used_, bytes.data(), size_t(bytes.size()));
        used_ += bytes.size();
    }
    void TextField(const GbkText& text, qsizetype fieldSize)
    {
        // The text is cut by FieldLength, then zeros pad it, so every field is exactly fieldSize
        // bytes whatever the text's length.
        const qsizetype length = FieldLength(text, fieldSize);
        Raw(QByteArrayView(text.constData(), length));
        Zeros(fieldSize - length);
    }
    bool Finish()
    {
        Flush();
        return ok_;
    }

private:
    static constexpr qsizetype kPieceBytes = 64 * 1024;

    // Works in chunks of at most one piece, because Reserve can make room for no more than a whole
    // piece at a time.
    void Zeros(qsizetype count)
    {
        while (count > 0) {
            const qsizetype n = std::min(count, kPieceBytes);
            Reserve(n);
            std::memset(buffer_.data() + used_, 0, size_t(n));
            used_ += n;
            count -= n;
        }
    }
    void Reserve(qsizetype n)
    {
        // After Flush used_ is 0, so any n up to kPieceBytes then fits; Int32, Raw below a quarter
        // piece and Zeros never ask for more.
        if (used_ + n > kPieceBytes)
            Flush();
    }
    void Flush()
    {
        if (used_ > 0)
            ok_ = ok_ && sink_(QByteArrayView(buffer_.constData(), used_));
        used_ = 0;
    }

    const TableFileSink& sink_;
    QByteArray buffer_;
    qsizetype used_ = 0;
    bool ok_ = true;
};

qint64 PictureBytes(const TableFileCell& cell)
{
    // A picture still to be encoded counts at the BMP size from Bmp24FileSize, so its size is
    // known without encoding it; stored bytes count as they are.
    return cell.pictureToEncode.isNull() ? cell.picture.size() : Bmp24FileSize(cell.pictureToEncode);
}

qint64 CellBytes(const TableFileCell& cell)
{
    // A cell record is the fixed fields, the text up to its first zero byte plus one terminating
    // zero, and the picture bytes.
    return F::CellFixedBytes(kVersion) + TextLength(cell.text) + 1 + PictureBytes(cell);
}

// Every count and size goes into an int32 field.
bool FitsInt32(qint64 value) { return value >= 0 && value <= std::numeric_limits<int32_t>::max(); }

// Checks every value the writer puts into an int32 count or size field, including each column
// kind's list length and each cell's text and picture sizes; texts in fixed fields are cut to
// their field, so they need no check.
bool SizesFit(const TableFileData& data)
{
    const size_t counts[] = {data.rowHeights.size(), data.columnWidths.size(), data.columnKinds.size(),
                             data.merges.size(),     data.cells.size(),        data.fonts.size(),
                             data.formulas.size(),   data.sums.size()};
    for (size_t count : counts)
        if (!FitsInt32(qint64(count)))
            return false;
    for (const auto& list : data.attributes)
        if (!FitsInt32(qint64(list.size())))
            return false;
    for (const TableFileColumnKind& kind : data.columnKinds)
        if (!FitsInt32(qint64(kind.listItems.size())))
            return false;
    for (const TableFileCell& cell : data.cells)
        if (!FitsInt32(TextLength(cell.text) + 1) || !FitsInt32(PictureBytes(cell)))
            return false;
    return true;
}

} // namespace

// Adds up the same records WriteTableFileData writes. The two must change together, because the
// in-memory overload asserts that they agree.
qint64 TableFileSize(const TableFileData& data)
{
    if (!SizesFit(data))
        return -1;
    qint64 size = F::kHeaderBytes + F::MainRecordBytes(kVersion);
    // Each row height and column width is one int32.
    size += 4 * qint64(data.rowHeights.size() + data.columnWidths.size());
    for (const TableFileColumnKind& kind : data.columnKinds)
        size += F::kColumnKindBytes + F::kListItemField * qint64(kind.listItems.size());
    size += F::kMergeBytes * qint64(data.merges.size());
    for (const TableFileCell& cell : data.cells)
        size += CellBytes(cell);
    size += F::kFontBytes * qint64(data.fonts.size());
    for (const auto& list : data.attributes)
        size += F::kAttributeBytes * qint64(list.size());
    size += F::kFormulaBytes * qint64(data.formulas.size());
    size += F::kSumBytes * qint64(data.sums.size());
    return size;
}

bool WriteTableFileData(const TableFileData& data, const TableFileSink& sink)
{
    if (!SizesFit(data))
        return false;
    ByteSink out(sink);

    // The header: four magic bytes, the version, then a zero word.
    out.Raw(QByteArrayView(F::kMagic, 4));
    out.Int32(kVersion);
    out.Int32(0); // two reserved 16-bit words

    // The counts at the end of this record are the lengths of the lists written after it, and must
    // match them.
    const int32_t mainFields[] = {
        data.RowCount(),
        data.ColumnCount(),
        data.fixedRowCount,
        data.fixedColumnCount,
        data.defaultRowHeight,
        data.defaultColumnWidth,
        data.lineColor,
        data.bkColor,
        data.textColor,
        data.lightColor,
        data.lineType,
        data.isResizeHeight,
        data.isResizeWidth,
        data.isEdit,
        data.isShowDiglog,
        data.canSelection,
        data.showPrintButton,
        data.bandingOn,
        data.bandingByRows,
        data.bandingOddColor,
        data.bandingEvenColor,
        int32_t(data.columnKinds.size()),
        int32_t(data.merges.size()),
        int32_t(data.cells.size()),
        int32_t(data.fonts.size()),
    };
    for (int32_t value : mainFields)
        out.Int32(value);
    // One count for each attribute list, in the order the lists themselves are written further
    // down.
    for (const auto& list : data.attributes)
        out.Int32(int32_t(list.size()));
    out.Int32(int32_t(data.formulas.size()));
    out.Int32(int32_t(data.sums.size()));
    out.TextField(data.printTitle, F::kPrintTitleField);
    out.TextField(data.titleFontName, F::kTitleFontNameField);
    out.Int32(data.titleFontHeight);
    out.Int32(data.titleBold);
    out.Int32(data.titleAlign);
    for (int32_t margin : data.margins)
        out.Int32(margin);

    for (int32_t height : data.rowHeights)
        out.Int32(height);
    for (int32_t width : data.columnWidths)
        out.Int32(width);
    for (const TableFileColumnKind& kind : data.columnKinds) {
        out.Int32(kind.column);
        out.Int32(kind.kind);
        out.TextField(kind.currencySymbol, F::kCurrencyField);
        out.TextField(kind.dateFormat, F::kDateFormatField);
        out.Int32(kind.pictureMode);
        out.Int32(kind.decimals);
        out.Int32(int32_t(kind.listItems.size()));
        for (const GbkText& item : kind.listItems)
            out.TextField(item, F::kListItemField);
    }
    for (const TableFileMerge& m : data.merges)
        for (int32_t value : {m.anchorRow, m.anchorColumn, m.top, m.left, m.bottom, m.right})
            out.Int32(value);
    // The copies of a label are neighbouring cells sharing one picture: encoded once.
    qint64 encodedKey = 0;
    // Only the last encoding is kept, so a picture shared by cells that are not next to each other
    // is encoded again each time its run starts.
    QByteArray encoded;
    for (const TableFileCell& cell : data.cells) {
        const qsizetype textLength = TextLength(cell.text);
        out.Int32(cell.row);
        out.Int32(cell.column);
        // The length field counts the terminating zero; TextField with that size writes the text
        // and then exactly one zero byte.
        out.Int32(int32_t(textLength + 1));
        out.TextField(cell.text, textLength + 1);
        out.Int32(cell.check);
        out.Int32(int32_t(PictureBytes(cell)));
        if (cell.pictureToEncode.isNull()) {
            out.Raw(cell.picture);
        } else {
            // Encodes again only when the image differs from the one last encoded, judged by
            // cacheKey; the isEmpty test makes sure the first picture is always encoded, whatever
            // its key.
            if (encoded.isEmpty() || cell.pictureToEncode.cacheKey() != encodedKey) {
                encoded = EncodeBmp24(cell.pictureToEncode);
                encodedKey = cell.pictureToEncode.cacheKey();
            }
            out.Raw(encoded);
        }
    }
    for (const TableFileFont& font : data.fonts) {
        out.Int32(font.row);
        out.Int32(font.column);
        // The font goes out as its raw kLogFontBytes bytes.
        out.Raw(QByteArrayView(font.logFont.data(), kLogFontBytes));
    }
    for (const auto& list : data.attributes)
        for (const TableFileAttribute& a : list)
            for (int32_t value : {a.row, a.column, a.value})
                out.Int32(value);
    for (const TableFileFormula& f : data.formulas)
        for (int32_t value : {f.columnA, f.columnB, f.operation, f.resultColumn})
            out.Int32(value);
    for (const TableFileSum& s : data.sums)
        for (int32_t value : {s.column, s.firstRow, s.lastRow, s.targetRow})
            out.Int32(value);
    // Flushes what is still buffered; the result is false if the sink refused any piece.
    return out.Finish();
}

// The array is sized ahead by TableFileSize, so appending the pieces never reallocates.
QByteArray WriteTableFileData(const TableFileData& data)
{
    const qint64 size = TableFileSize(data);
    if (size < 0)
        return {};
    QByteArray bytes;
    bytes.reserve(size);
    const bool written = WriteTableFileData(data, [&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    // In debug builds this checks that TableFileSize and the writer agree on the byte count.
    Q_ASSERT(!written || bytes.size() == size);
    // Empty on failure; a file that was written never is, since it holds at least the header.
    return written ? bytes : QByteArray();
}
