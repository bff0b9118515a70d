/*
 * Writes a table file's data as indented JSON by hand. TableFileDataToJson walks the fields in the
 * order the file lays them out and emits each one through JsonOut. JsonOut is a streaming writer
 * that keeps one Level for each open object or array and adds commas, line breaks and indentation
 * by itself, so callers only make Begin, Key, value and End calls in nesting order. Before cells
 * are written, their records, fonts and attributes are gathered into one view per position, and
 * pictures are summed up by their size instead of being copied.
 */
#include "TableFileJson.h"

#include "picture/Bmp24.h"

#include <QString>
#include <QtEndian>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace {

// QJsonObject sorts its keys; the dump keeps the order in which the file lays out its
// fields, so it is written by hand. Top-level members and the elements of object lists
// go on lines of their own, everything else inline.
class JsonOut {
public:
    void BeginObject() { Open('{', false); }
    void EndObject() { Close('}'); }
    void BeginArray(bool oneElementPerLine = false) { Open('[', oneElementPerLine); }
    void EndArray() { Close(']'); }

    // Sets afterKey_ so that the value which follows stays on the same line, with no comma before
    // it.
    void Key(const char* name)
    {
        Separate();
        Quote(QString::fromLatin1(name));
        out_ += ": ";
        afterKey_ = true;
    }
    void Int(qint64 value)
    {
        Separate();
        out_ += QByteArray::number(value);
    }
    void String(const QString& text)
    {
        Separate();
        Quote(text);
    }
    // A member whose value is a number or a text: most of a table's JSON is made of them.
    void IntField(const char* name, qint64 value)
    {
        Key(name);
        Int(value);
    }
    void StringField(const char* name, const QString& text)
    {
        Key(name);
        String(text);
    }
    void Null()
    {
        Separate();
        out_ += "null";
    }
    // Adds the final newline and moves the buffer out; it is meant to be called after the
    // outermost close.
    QByteArray Take()
    {
        out_ += '\n';
        return std::move(out_);
    }

private:
    // empty stays true until the first element, which is why that element gets no comma.
    struct Level {
        bool empty = true;
        bool linePerElement = false;
    };

    // Separate runs before the new Level is pushed, so the bracket itself is placed as an element
    // of its parent.
    void Open(char bracket, bool linePerElement)
    {
        Separate();
        out_ += bracket;
        // The outermost object puts each member on a line of its own.
        levels_.push_back({true, levels_.empty() || linePerElement});
    }
    // The closing bracket gets a line of its own only in a line-per-element level that held
    // something, so an empty list prints as []. NewLine runs after the pop, so the bracket is
    // indented one step less than its elements.
    void Close(char bracket)
    {
        const Level level = levels_.back();
        levels_.pop_back();
        if (level.linePerElement && !level.empty)
            NewLine();
        out_ += bracket;
    }
    // Runs before every key, value and opening bracket. Right after a key it adds nothing, because
    // ": " already separates. Otherwise every element after the first gets a comma, and in a
    // line-per-element level every element, the first included, starts on a new line indented two
    // spaces per open level.
    void Separate()
    {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (levels_.empty())
            return;
        Level& level = levels_.back();
        if (!level.empty)
            out_ += level.linePerElement ? "," : ", ";
        if (level.linePerElement)
            NewLine();
        level.empty = false;
    }
    void NewLine()
    {
        out_ += '\n';
        out_ += QByteArray(2 * qsizetype(levels_.size()), ' ');
    }
    void Quote(const QString& text)
    {
        QString escaped;
        escaped.reserve(text.size() + 2);
        escaped += u'"';
        for (QChar c : text) {
            switch (c.unicode()) {
            case u'"': escaped += u"\\\""; break;
            case u'\\': escaped += u"\\\\"; break;
            case u'\n': escaped += u"\\n"; break;
            case u'\r': escaped += u"\\r"; break;
            case u'\t': escaped += u"\\t"; break;
            default:
                if (c.unicode() < 0x20)
                    escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
                else
                    escaped += c;
            }
        }
        escaped += u'"';
        out_ += escaped.toUtf8();
    }

    QByteArray out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

QString Text(const GbkText& gbk) { return GbkToQString(gbk); }

void IntArray(JsonOut& json, std::initializer_list<qint64> values)
{
    json.BeginArray();
    for (qint64 v : values)
        json.Int(v);
    json.EndArray();
}

// Width and height of a bitmap file's pixels, from its info header.
std::pair<qint64, qint64> BitmapSize(const QByteArray& bmp)
{
    // 26 bytes reach past the 14-byte file header to the info header, whose width sits at offset
    // 18 and height at 22; shorter data, or data not starting with BM, reports 0 by 0.
    if (bmp.size() < 26 || !bmp.startsWith("BM"))
        return {0, 0};
    const QByteArrayView header(bmp);
    const auto width = qFromLittleEndian<int32_t>(header.sliced(18, 4).data());
    const auto height = qFromLittleEndian<int32_t>(header.sliced(22, 4).data());
    // A negative height marks a top-down bitmap, so its magnitude is the row count; widening to
    // qint64 before negating keeps the most negative int32 from overflowing.
    return {width, height < 0 ? -qint64(height) : qint64(height)};
}

void WriteFont(JsonOut& json, const std::array<char, kLogFontBytes>& logFont)
{
    // LOGFONTA offsets: height at 0, weight at 16, the italic, underline and strike-out bytes at
    // 20 to 22, and the 32-byte face name at 28; the face ends at its first zero byte or fills the
    // whole field.
    const char* f = logFont.data();
    const char* face = f + 28;
    const void* zero = std::memchr(face, '\0', 32);
    const qsizetype faceLength = zero ? static_cast<const char*>(zero) - face : 32;
    json.BeginObject();
    json.StringField("face", Text(GbkText(face, faceLength)));
    json.IntField("height", qFromLittleEndian<int32_t>(f));
    json.IntField("weight", qFromLittleEndian<int32_t>(f + 16));
    json.IntField("italic", uchar(f[20]));
    json.IntField("underline", uchar(f[21]));
    json.IntField("strikeOut", uchar(f[22]));
    json.EndObject();
}

// What the file says about one cell, gathered from all its lists.
struct CellView {
    const TableFileCell* record = nullptr;
    const TableFileFont* font = nullptr;
    std::array<std::optional<int32_t>, kCellAttributeCount> attributes;
};

constexpr const char* kAttributeKeys[kCellAttributeCount] = {"bkColor", "textColor", "format", "diagonal",
                                                             "margin",  "masked",    "state"};

void WriteCells(JsonOut& json, const TableFileData& data)
{
    // Keying by (row, column) in a std::map orders the cells row-major and merges each position's
    // record, font and attributes into one view. When a list repeats a position, the later entry
    // overwrites the earlier one.
    std::map<std::pair<int32_t, int32_t>, CellView> cells;
    for (const TableFileCell& cell : data.cells)
        cells[{cell.row, cell.column}].record = &cell;
    for (const TableFileFont& font : data.fonts)
        cells[{font.row, font.column}].font = &font;
    for (int list = 0; list < kCellAttributeCount; ++list)
        for (const TableFileAttribute& a : data.attributes[size_t(list)])
            cells[{a.row, a.column}].attributes[size_t(list)] = a.value;

    json.BeginArray(true);
    for (const auto& [at, view] : cells) {
        json.BeginObject();
        json.IntField("row", at.first);
        json.IntField("col", at.second);
        // A cell known only from its font or attributes has no record, so it shows empty text and
        // check 0.
        json.StringField("text", view.record ? Text(view.record->text) : QString());
        json.IntField("check", view.record ? view.record->check : 0);
        // Bytes read from a file report the size given in their header and their own length, a
        // picture that is still waiting to be encoded reports its would-be file, and a cell with
        // no picture gets null.
        json.Key("picture");
        if (view.record && !view.record->picture.isEmpty()) {
            const auto [width, height] = BitmapSize(view.record->picture);
            json.BeginObject();
            json.IntField("width", width);
            json.IntField("height", height);
            json.IntField("bytes", view.record->picture.size());
            json.EndObject();
        } else if (view.record && !view.record->pictureToEncode.isNull()) {
            // The bitmap file it would be written as: 24-bit, as wide and high as the picture.
            const QImage& picture = view.record->pictureToEncode;
            json.BeginObject();
            json.IntField("width", picture.width());
            json.IntField("height", picture.height());
            json.IntField("bytes", Bmp24FileSize(picture));
            json.EndObject();
        } else {
            json.Null();
        }
        // The font key is written only for cells that carry a font record.
        if (view.font) {
            json.Key("font");
            WriteFont(json, view.font->logFont);
        }
        for (int list = 0; list < kCellAttributeCount; ++list) {
            // Only the attributes the file stores for this cell appear; a missing one is left out,
            // not written as zero.
            if (const auto& value = view.attributes[size_t(list)]) {
                json.Key(kAttributeKeys[list]);
                json.Int(*value);
            }
        }
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

QByteArray TableFileDataToJson(const TableFileData& data)
{
    JsonOut json;
    json.BeginObject();
    // The row and column counts are the sizes of the height and width lists, not stored numbers.
    const std::pair<const char*, qint64> head[] = {
        {"version", data.version},
        {"rowCount", data.RowCount()},
        {"colCount", data.ColumnCount()},
        {"fixedRowCount", data.fixedRowCount},
        {"fixedColCount", data.fixedColumnCount},
        {"defaultRowHeight", data.defaultRowHeight},
        {"defaultColWidth", data.defaultColumnWidth},
    };
    for (const auto& [key, value] : head) {
        json.Key(key);
        json.Int(value);
    }
    json.Key("rowHeights");
    json.BeginArray();
    for (int32_t height : data.rowHeights)
        json.Int(height);
    json.EndArray();
    json.Key("colWidths");
    json.BeginArray();
    for (int32_t width : data.columnWidths)
        json.Int(width);
    json.EndArray();

    json.Key("properties");
    // Nested objects are opened without line-per-element, so properties, banding and title each
    // print on a single line.
    json.BeginObject();
    const std::pair<const char*, qint64> properties[] = {
        {"LineColor", data.lineColor},
        {"BkColor", data.bkColor},
        {"TextColor", data.textColor},
        {"LightColor", data.lightColor},
        {"LineType", data.lineType},
        {"IsResizeHeight", data.isResizeHeight},
        {"IsResizeWidth", data.isResizeWidth},
        {"IsEdit", data.isEdit},
        {"IsShowDiglog", data.isShowDiglog},
        {"CanSelection", data.canSelection},
        {"ShowPrintButton", data.showPrintButton},
    };
    for (const auto& [key, value] : properties) {
        json.Key(key);
        json.Int(value);
    }
    json.EndObject();

    json.Key("banding");
    json.BeginObject();
    json.IntField("on", data.bandingOn);
    json.IntField("byRows", data.bandingByRows);
    json.IntField("odd", data.bandingOddColor);
    json.IntField("even", data.bandingEvenColor);
    json.EndObject();

    json.Key("title");
    json.BeginObject();
    json.StringField("text", Text(data.printTitle));
    json.StringField("fontName", Text(data.titleFontName));
    json.IntField("fontHeight", data.titleFontHeight);
    json.IntField("bold", data.titleBold);
    json.IntField("align", data.titleAlign);
    json.EndObject();

    json.Key("margins");
    json.BeginArray();
    for (int32_t margin : data.margins)
        json.Int(margin);
    json.EndArray();

    json.Key("columnKinds");
    // Column kinds and cells are object lists, so each element gets a line of its own, while
    // merges, formulas and sums stay inline.
    json.BeginArray(true);
    for (const TableFileColumnKind& kind : data.columnKinds) {
        json.BeginObject();
        json.IntField("column", kind.column);
        json.IntField("kind", kind.kind);
        json.StringField("currency", Text(kind.currencySymbol));
        json.StringField("dateFormat", Text(kind.dateFormat));
        json.IntField("pictureMode", kind.pictureMode);
        json.IntField("decimals", kind.decimals);
        json.Key("listItems");
        json.BeginArray();
        for (const GbkText& item : kind.listItems)
            json.String(Text(item));
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();

    json.Key("merges");
    json.BeginArray();
    for (const TableFileMerge& m : data.merges)
        IntArray(json, {m.anchorRow, m.anchorColumn, m.top, m.left, m.bottom, m.right});
    json.EndArray();

    json.Key("cells");
    WriteCells(json, data);

    json.Key("formulas");
    json.BeginArray();
    // Each formula becomes columnA, columnB, operation and resultColumn, in that order.
    for (const TableFileFormula& f : data.formulas)
        IntArray(json, {f.columnA, f.columnB, f.operation, f.resultColumn});
    json.EndArray();

    json.Key("sums");
    json.BeginArray();
    // Each sum becomes its column, first row, last row and target row.
    for (const TableFileSum& s : data.sums)
        IntArray(json, {s.column, s.firstRow, s.lastRow, s.targetRow});
    json.EndArray();

    json.EndObject();
    // Closing the outermost object before Take ends the dump with its final brace and newline.
    return json.Take();
}
