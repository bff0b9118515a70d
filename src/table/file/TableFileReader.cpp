/*
 * Parses a table file into TableFileData through a ByteCursor over a TableFileSource. It reads the
 * magic and version, then the fixed main record with its counts, then the lists in file order: row
 * heights, column widths, column kinds, merges, cells, fonts, attribute lists, formulas and sums.
 * The version, through the TableFileFormat predicates, decides which main-record fields exist, the
 * fixed size of a cell record and the layout of cell text. Every count is checked twice: all
 * together against the remaining bytes in CountsFit, then one by one before its vector is resized.
 * Picture bytes either go into each cell record or, with hooks, to the caller while the record is
 * still being read.
 */
#include "TableFileReader.h"

#include "TableFileFormat.h"

#include <QtEndian>
#include <cstring>
#include <functional>

namespace F = TableFileFormat;

namespace {

// A cursor over the file's bytes that refuses, rather than reads past, the end.
class ByteCursor {
public:
    explicit ByteCursor(TableFileSource& source) : source_(source) {}

    qint64 Remaining() const { return source_.Remaining(); }
    qint64 Position() const { return source_.Position(); }

    // Reads four bytes as little-endian whatever the host order. When fewer remain it fails and
    // leaves value unchanged.
    bool Int32(int32_t& value)
    {
        char bytes[4];
        if (!source_.Read(bytes, 4))
            return false;
        value = qFromLittleEndian<int32_t>(bytes);
        return true;
    }

    // A count of records of at least minBytes each: negative counts and counts whose
    // records could not fit in the rest of the file are refused here, before any list is
    // sized from them.
    bool Count(int32_t& count, qint64 minBytes) { return Int32(count) && count >= 0 && Fits(count, minBytes); }

    // count comes from an int32_t, so for record sizes below 2^31 the product stays inside qint64.
    bool Fits(qint64 count, qint64 minBytes) const { return count * minBytes <= Remaining(); }

    // The next size bytes where they lie; valid until the cursor moves again.
    bool Bytes(qint64 size, QByteArrayView& out) { return size >= 0 && source_.Next(size, out); }

    // A zero-padded text field: the text ends at the first zero byte or at the field's end.
    bool TextField(qint64 fieldSize, GbkText& out)
    {
        // For a 6-byte field holding "ab", a zero, "cd" and a zero, the text is the two bytes
        // "ab". With no zero byte, all fieldSize bytes are the text.
        QByteArrayView field;
        if (fieldSize < 0 || !source_.Next(fieldSize, field))
            return false;
        const void* zero = std::memchr(field.data(), '\0', size_t(field.size()));
        const qsizetype length = zero ? static_cast<const char*>(zero) - field.data() : field.size();
        out = GbkText(field.data(), length);
        return true;
    }

    bool Raw(char* out, qint64 size) { return source_.Read(out, size); }

    // Stops at the first failure; the entries before it keep what was read.
    bool Int32s(int32_t* out, int n)
    {
        for (int i = 0; i < n; ++i)
            if (!Int32(out[i]))
                return false;
        return true;
    }

    bool Skip(qint64 size) { return source_.Skip(size); }

private:
    TableFileSource& source_;
};

// The counts of the main record, in file order.
struct Counts {
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t columnKinds = 0;
    int32_t merges = 0;
    int32_t cells = 0;
    int32_t fonts = 0;
    // One count for each attribute list. For versions without a state list the last count stays 0,
    // so that list is read as empty.
    int32_t attributes[kCellAttributeCount] = {};
    int32_t formulas = 0;
    int32_t sums = 0;
};

bool ReadMainRecord(ByteCursor& in, TableFileData& data, Counts& counts)
{
    const int32_t version = data.version;
    // The order of this table is the order of the fields in the file; reordering it changes the
    // format.
    int32_t* const fields[] = {
        &counts.rows,           &counts.columns,        &data.fixedRowCount,
        &data.fixedColumnCount, &data.defaultRowHeight, &data.defaultColumnWidth,
        &data.lineColor,        &data.bkColor,          &data.textColor,
        &data.lightColor,       &data.lineType,         &data.isResizeHeight,
        &data.isResizeWidth,    &data.isEdit,           &data.isShowDiglog,
        &data.canSelection,     &data.showPrintButton,  &data.bandingOn,
        &data.bandingByRows,    &data.bandingOddColor,  &data.bandingEvenColor,
        &counts.columnKinds,    &counts.merges,         &counts.cells,
        &counts.fonts,
    };
    for (int32_t* field : fields)
        if (!in.Int32(*field))
            return false;
    // Background colour, text colour, format, diagonal, margin, masked; then states.
    const int attributeLists = F::HasStateList(version) ? kCellAttributeCount : kCellAttributeCount - 1;
    if (!in.Int32s(counts.attributes, attributeLists))
        return false;
    if (F::HasFormulas(version) && !in.Int32(counts.formulas))
        return false;
    if (F::HasSums(version) && !in.Int32(counts.sums))
        return false;
    // Only versions with page setup store it after the counts. Otherwise the title fields and
    // margins stay as TableFileData starts them.
    if (F::HasPageSetup(version)) {
        if (!in.TextField(F::kPrintTitleField, data.printTitle)
            || !in.TextField(F::kTitleFontNameField, data.titleFontName) || !in.Int32(data.titleFontHeight)
            || !in.Int32(data.titleBold) || !in.Int32(data.titleAlign)
            || !in.Int32s(data.margins.data(), kPageMarginCount))
            return false;
    }
    return true;
}

// Every list at its smallest must fit in what follows the main record, so no single
// count can make the reader size a list beyond a few times the file's own size.
bool CountsFit(const ByteCursor& in, const Counts& c, int32_t version)
{
    const int32_t all[] = {c.rows, c.columns, c.columnKinds, c.merges, c.cells, c.fonts, c.formulas, c.sums};
    for (int32_t count : all)
        if (count < 0)
            return false;
    // Summed in qint64, because several counts near 2^31 would overflow int32_t.
    qint64 attributeCount = 0;
    for (int32_t count : c.attributes) {
        if (count < 0)
            return false;
        attributeCount += count;
    }
    // Each list at its smallest size. For example, 10 rows, 5 columns and 3 cells need at least 40
    // + 20 + 3 × CellFixedBytes bytes, before any variable text or picture.
    const qint64 least = 4 * qint64(c.rows) + 4 * qint64(c.columns) + F::kColumnKindBytes * qint64(c.columnKinds)
                         + F::kMergeBytes * qint64(c.merges) + F::CellFixedBytes(version) * qint64(c.cells)
                         + F::kFontBytes * qint64(c.fonts) + F::kAttributeBytes * attributeCount
                         + F::kFormulaBytes * qint64(c.formulas) + F::kSumBytes * qint64(c.sums);
    return least <= in.Remaining();
}

bool ReadInt32List(ByteCursor& in, int32_t count, std::vector<int32_t>& out)
{
    // Checked again here because the lists before this one have already used up some of the
    // remaining bytes.
    if (!in.Fits(count, 4))
        return false;
    out.resize(size_t(count));
    return in.Int32s(out.data(), count);
}

bool ReadColumnKind(ByteCursor& in, TableFileColumnKind& kind)
{
    int32_t itemCount = 0;
    if (!in.Int32(kind.column) || !in.Int32(kind.kind) || !in.TextField(F::kCurrencyField, kind.currencySymbol)
        || !in.TextField(F::kDateFormatField, kind.dateFormat) || !in.Int32(kind.pictureMode)
        || !in.Int32(kind.decimals) || !in.Count(itemCount, F::kListItemField))
        return false;
    // Count already checked itemCount against kListItemField bytes per item, so this resize is
    // bounded by the remaining bytes.
    kind.listItems.resize(size_t(itemCount));
    for (GbkText& item : kind.listItems)
        if (!in.TextField(F::kListItemField, item))
            return false;
    return true;
}

// What becomes of a cell record's picture bytes.
using PictureRead = std::function<bool(TableFileCell& cell, QByteArrayView bytes, qint64 offset)>;

bool ReadCell(ByteCursor& in, int32_t version, TableFileCell& cell, const PictureRead& picture)
{
    if (!in.Int32(cell.row) || !in.Int32(cell.column))
        return false;
    // Older versions hold the text in a fixed-size field; newer ones put a length before it.
    if (F::HasFixedCellText(version)) {
        if (!in.TextField(F::kOldCellTextField, cell.text))
            return false;
    } else {
        // The length counts the terminating zero; the text ends at the first zero byte.
        int32_t length = 0;
        if (!in.Int32(length) || length < 0 || !in.TextField(length, cell.text))
            return false;
    }
    int32_t pictureSize = 0;
    if (!in.Int32(cell.check) || !in.Int32(pictureSize) || pictureSize < 0)
        return false;
    // Taken before the picture bytes are consumed, so it is where they start; the hook gets it so
    // the bytes can be found again after the cursor has moved on.
    const qint64 offset = in.Position();
    QByteArrayView bytes;
    // The picture callback runs only once the rest of the record is read, and if it fails the file
    // is refused.
    return in.Bytes(pictureSize, bytes) && picture(cell, bytes, offset);
}

template <typename Record, typename ReadOne>
bool ReadList(ByteCursor& in, int32_t count, qint64 minBytes, std::vector<Record>& out, ReadOne readOne)
{
    // Fits is checked against what remains now, after earlier lists, not only against the totals
    // in CountsFit.
    if (count < 0 || !in.Fits(count, minBytes))
        return false;
    // The list is sized before any record is read, so record addresses stay fixed during the pass;
    // readPicture relies on this to compute the cell index.
    out.resize(size_t(count));
    for (Record& record : out)
        if (!readOne(record))
            return false;
    return true;
}

} // namespace

std::optional<TableFileData> ReadTableFileData(TableFileSource& source, const TableFileReadHooks& hooks)
{
    char magic[4];
    // The whole header must be present before any byte is read, and the magic is compared before
    // the cursor is made.
    if (source.Remaining() < F::kHeaderBytes || !source.Read(magic, 4) || std::memcmp(magic, F::kMagic, 4) != 0)
        return std::nullopt;
    ByteCursor in(source);
    TableFileData data;
    // Versions outside the supported range are refused. The four bytes after the version are
    // skipped without being read.
    if (!in.Int32(data.version) || data.version < F::kOldestVersion || data.version > F::kCurrentVersion || !in.Skip(4))
        return std::nullopt;
    const int32_t version = data.version;
    // Without a picture hook, each record keeps its own copy of the bytes. With one, the hook gets
    // the record's index, found from its address in data.cells.
    const PictureRead readPicture = [&](TableFileCell& cell, QByteArrayView bytes, qint64 offset) {
        if (!hooks.picture) {
            cell.picture = bytes.toByteArray();
            return true;
        }
        return hooks.picture(data, size_t(&cell - data.cells.data()), bytes, offset);
    };
    // The whole main record for this version must be present before it is read field by field.
    if (in.Remaining() < F::MainRecordBytes(version))
        return std::nullopt;

    Counts counts;
    // CountsFit runs only after every count is known, so no list is sized from a count the file as
    // a whole cannot hold.
    if (!ReadMainRecord(in, data, counts) || !CountsFit(in, counts, version))
        return std::nullopt;

    // The && chain stops at the first failed list. sizesRead runs after the widths and before any
    // column kind or cell, so a loader can refuse the table's size before any picture is read.
    const bool ok = ReadInt32List(in, counts.rows, data.rowHeights)
                    && ReadInt32List(in, counts.columns, data.columnWidths)
                    && (!hooks.sizesRead || hooks.sizesRead(data))
                    && ReadList(in, counts.columnKinds, F::kColumnKindBytes, data.columnKinds,
                                [&](TableFileColumnKind& k) { return ReadColumnKind(in, k); })
                    && ReadList(in, counts.merges, F::kMergeBytes, data.merges,
                                [&](TableFileMerge& m) {
                                    return in.Int32(m.anchorRow) && in.Int32(m.anchorColumn) && in.Int32(m.top)
                                           && in.Int32(m.left) && in.Int32(m.bottom) && in.Int32(m.right);
                                })
                    && ReadList(in, counts.cells, F::CellFixedBytes(version), data.cells,
                                [&](TableFileCell& c) { return ReadCell(in, version, c, readPicture); })
                    && ReadList(in, counts.fonts, F::kFontBytes, data.fonts, [&](TableFileFont& f) {
                           // The font bytes are copied as they lie, with no byte-order conversion.
                           return in.Int32(f.row) && in.Int32(f.column) && in.Raw(f.logFont.data(), kLogFontBytes);
                       });
    if (!ok)
        return std::nullopt;
    // All kCellAttributeCount lists are read; a list the version lacks has a count of 0 and reads
    // as empty.
    for (int list = 0; list < kCellAttributeCount; ++list) {
        if (!ReadList(
                in, counts.attributes[list], F::kAttributeBytes, data.attributes[size_t(list)],
                [&](TableFileAttribute& a) { return in.Int32(a.row) && in.Int32(a.column) && in.Int32(a.value); }))
            return std::nullopt;
    }
    if (!ReadList(in, counts.formulas, F::kFormulaBytes, data.formulas,
                  [&](TableFileFormula& f) {
                      return in.Int32(f.columnA) && in.Int32(f.columnB) && in.Int32(f.operation)
                             && in.Int32(f.resultColumn);
                  })
        || !ReadList(in, counts.sums, F::kSumBytes, data.sums, [&](TableFileSum& s) {
               return in.Int32(s.column) && in.Int32(s.firstRow) && in.Int32(s.lastRow) && in.Int32(s.targetRow);
           }))
        return std::nullopt;
    // Bytes after the sums are left unread.
    return data;
}

std::optional<TableFileData> ReadTableFileData(QByteArrayView bytes)
{
    // An in-memory source with no hooks, so every cell's picture bytes are copied into its record.
    MemoryTableFileSource source(bytes);
    return ReadTableFileData(source, {});
}
