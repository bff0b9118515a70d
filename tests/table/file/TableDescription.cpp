/*
 * Renders what a CGridCtrl holds as text, one labelled line per part. The parts are its sizes and
 * cursor, row heights and column widths, every grid property as the control reads it and as its
 * design record holds it, banding, page setup and fonts. After them come the column kinds, merges,
 * formulas and sums, and then one line per cell in row order. Byte strings appear as hex and
 * pictures as size, format and a short hash, so two tables describe alike only when all these
 * parts agree.
 */
#include "TableDescription.h"

#include "table/model/GridCtrl.h"

#include <QCryptographicHash>
#include <QTextStream>

namespace {

// Lower-case base 16 without a prefix, so 0xC0C0C0 becomes "c0c0c0".
QString Hex(quint32 value) { return QString::number(value, 16); }

QString Font(const LogFont& f) { return QString::fromLatin1(f.ToBytes().toHex()); }

// Returns "none" for a null image, else width x height / format number / the first 12 hex digits
// of an MD5 over the pixels.
QString Picture(const QImage& image)
{
    if (image.isNull())
        return QStringLiteral("none");
    // The pixels' colours, whatever the format holds them as; the format is named apart.
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 4));
    return QStringLiteral("%1x%2/%3/%4")
        .arg(image.width())
        .arg(image.height())
        .arg(int(image.format()))
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

} // namespace

std::string DescribeTable(const CGridCtrl& t)
{
    QString text;
    QTextStream out(&text);
    out << "size " << t.GetRowCount() << "x" << t.GetColumnCount() << " fixed " << t.GetFixedRowCount() << "x"
        << t.GetFixedColumnCount() << " defaults " << t.GetDefaultRowHeight() << "x" << t.GetDefaultColumnWidth()
        << "\n";
    out << "cursor " << t.GetCursorCell().row << "," << t.GetCursorCell().column << "\n";
    out << "rows";
    for (int32_t h : t.RowHeights())
        out << " " << h;
    out << "\ncolumns";
    for (int32_t w : t.ColumnWidths())
        out << " " << w;
    out << "\nproperties";
    for (int index = kFirstGridProperty; index <= kLastGridProperty; ++index)
        out << " " << t.ReadProperty(index).value_or(-1);
    out << "\ndesign";
    for (int index = kFirstGridProperty; index <= kLastGridProperty; ++index)
        out << " " << t.GetDesignRecord().Value(GridProperty(index));
    const Banding& b = t.GetBanding();
    out << "\nbanding " << b.on << " " << b.byRows << " " << Hex(b.oddColor) << " " << Hex(b.evenColor);
    const PageSetup& p = t.GetPageSetup();
    out << "\ntitle '" << p.PrintTitle.toHex() << "' '" << p.TitleFontName.toHex() << "' " << p.TitleFontHeight << " "
        << p.TitleBold << " " << p.TitleAlign << " margins";
    for (int32_t m : p.Margins())
        out << " " << m;
    out << "\ndefault font " << Font(t.GetDefaultFont());
    out << "\nnew list items";
    for (const GbkText& item : t.GetNewListItems())
        out << " '" << item.toHex() << "'";
    for (const ColumnKindRecord& k : t.GetColumnKindRecords()) {
        out << "\nkind " << k.column << " " << k.kind << " '" << k.currencySymbol.toHex() << "' '"
            << k.dateFormat.toHex() << "' " << k.pictureMode << " " << k.decimals << " items";
        for (const GbkText& item : k.listItems)
            out << " '" << item.toHex() << "'";
    }
    for (const MergeRange& m : t.GetMergeRanges())
        out << "\nmerge " << m.anchorRow << " " << m.anchorColumn << " " << m.top << " " << m.left << " " << m.bottom
            << " " << m.right;
    for (const FormulaColumn& f : t.GetFormulaColumns())
        out << "\nformula " << f.columnA << " " << f.columnB << " " << f.operation << " " << f.resultColumn;
    for (const SumCell& s : t.GetSumCells())
        out << "\nsum " << s.column << " " << s.firstRow << " " << s.lastRow << " " << s.targetRow;
    // Covers every cell, fixed ones included, row by row.
    for (int r = 0; r < t.GetRowCount(); ++r) {
        for (int c = 0; c < t.GetColumnCount(); ++c) {
            out << "\ncell " << r << "," << c << " '" << t.GetCellText(r, c).toHex() << "' state "
                << Hex(t.GetCellState(r, c)) << " format " << Hex(t.GetCellFormat(r, c)) << " image "
                << t.GetCellImageIndex(r, c) << " picture " << Picture(t.GetCellPicture(r, c)) << " check "
                << t.GetCellCheck(r, c) << " masked " << t.GetCellMasked(r, c) << " anchor "
                << t.GetCellMergeAnchor(r, c) << " diagonal " << t.GetCellDiagonal(r, c) << " bk "
                << Hex(t.GetCellBkColor(r, c)) << " text " << Hex(t.GetCellTextColor(r, c)) << " data "
                << t.GetCellItemData(r, c) << " margin " << t.GetCellMargin(r, c) << " font "
                << Font(t.GetCellFont(r, c));
        }
    }
    out << "\n";
    // Pushes what the stream still buffers into text before it is converted.
    out.flush();
    return text.toStdString();
}
