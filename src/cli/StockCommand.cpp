/*
 * Implements the stock command. It reads the label library from the default folders and prints
 * each warning the library carries. Then it either lists the products the positional words match,
 * as aligned columns, or with --show prints one product's details line by line. The helpers format
 * sizes, counts and paper names for both outputs. An empty library or no match returns
 * kExitFailure, while bad option use goes through ReportUsageError.
 */
#include "CliCommands.h"

#include "stock/StockLibrary.h"

#include <QList>
#include <ostream>

namespace {

constexpr TextOption kShow{"--show", "PRODUCT", "--show needs a product, such as \"Avery L7160\""};

constexpr OptionRow kStockOptions[] = {
    {&kShow, "print the sheet of one product (BRAND PART, or a part number\n"
             "that only one brand has): its paper, label shape and size,\n"
             "every layout and the first label places"},
};

// How many label places --show prints before the last one.
constexpr int kPlacesShown = 5;

// Rectangles show only their size; any other shape appends its name after a space.
QString LabelSize(const StockProduct& product)
{
    QString size =
        QStringLiteral("%1 x %2 mm").arg(MillimetreText(product.labelWidthMm), MillimetreText(product.labelHeightMm));
    if (product.shape != LabelShape::Rectangle)
        size += u' ' + ShapeName(product.shape);
    return size;
}

// Singular only for exactly one: 1 gives "1 label", 0 gives "0 labels".
QString LabelCount(int labels)
{
    return labels == 1 ? QStringLiteral("1 label") : QStringLiteral("%1 labels").arg(labels);
}

QString PaperName(const StockPaper& paper)
{
    // Papers with the id Other or roll, in any case, print their measured size instead of the id.
    // Any other id is printed as it stands.
    const bool ownSize = paper.id.compare(u"Other", Qt::CaseInsensitive) == 0
                         || paper.id.compare(u"roll", Qt::CaseInsensitive) == 0;
    const QString size =
        QStringLiteral("%1 x %2 mm").arg(MillimetreText(paper.widthMm), MillimetreText(paper.heightMm));
    return ownSize ? size : paper.id;
}

void Warn(const StockLibrary& library, CliContext& context)
{
    for (const QString& message : library.messages())
        context.err << "vennory: warning: " << message.toStdString() << '\n';
}

// Both failures return kExitFailure but with different messages; only the empty-library case says
// where templates can go.
int ListProducts(const StockLibrary& library, const QString& words, CliContext& context)
{
    if (library.products().isEmpty()) {
        context.err << "vennory: no label products: install the template library (Debian package "
                       "glabels-data) or put your own in "
                    << DefaultStockFolders().own.toStdString() << '\n';
        return kExitFailure;
    }
    const QList<const StockProduct*> found = library.Search(words);
    if (found.isEmpty()) {
        context.err << "vennory: no label product matches " << words.toStdString() << '\n';
        return kExitFailure;
    }
    // Columns line up; the description, the only long one, comes last.
    QList<QStringList> rows;
    // Widths are kept for five columns: brand, part, size, count and paper. The description is
    // appended after measuring, so its length never widens a column.
    QList<qsizetype> widths(5, 0);
    for (const StockProduct* product : found) {
        QStringList row = {product->brand, product->part, LabelSize(*product), LabelCount(LabelsPerSheet(*product)),
                           PaperName(product->paper)};
        for (int column = 0; column < row.size(); ++column)
            widths[column] = qMax(widths[column], row[column].size());
        row << product->description;
        rows << row;
    }
    for (const QStringList& row : rows) {
        QString line;
        for (int column = 0; column < widths.size(); ++column)
            line += row[column].leftJustified(widths[column]) + QStringLiteral("  ");
        line += row.constLast();
        context.out << line.trimmed().toStdString() << '\n';
    }
    return kExitSuccess;
}

void ShowProduct(const StockProduct& product, std::ostream& out)
{
    // Each detail line is a name padded to 16 characters, followed by its value.
    const auto row = [&out](const char* name, const QString& value) {
        out << QString::fromLatin1(name).leftJustified(16).toStdString() << value.toStdString() << '\n';
    };
    out << ProductName(product).toStdString() << '\n';
    if (!product.equivalentOf.isEmpty())
        row("equivalent of", product.brand + u' ' + product.equivalentOf);
    if (!product.description.isEmpty())
        row("description", product.description);
    row("paper",
        QStringLiteral("%1, %2 x %3 mm")
            .arg(product.paper.id, MillimetreText(product.paper.widthMm), MillimetreText(product.paper.heightMm)));
    QString label =
        ShapeName(product.shape) + u' '
        + QStringLiteral("%1 x %2 mm").arg(MillimetreText(product.labelWidthMm), MillimetreText(product.labelHeightMm));
    // The corner radius is shown only for rectangles with a positive radius.
    if (product.shape == LabelShape::Rectangle && product.cornerRadiusMm > 0)
        label += QStringLiteral(", corners rounded %1 mm").arg(MillimetreText(product.cornerRadiusMm));
    row("label", label);
    if (product.markupMarginMm)
        row("markup margin", MillimetreText(*product.markupMarginMm) + QStringLiteral(" mm"));
    const int labels = LabelsPerSheet(product);
    row("labels", QStringLiteral("%1 a sheet").arg(labels));
    for (int i = 0; i < product.layouts.size(); ++i) {
        const StockLayout& layout = product.layouts[i];
        // Layouts are numbered from 1. The name goes through Latin-1 because row takes a C string,
        // and the temporary lives until row returns.
        row(QStringLiteral("layout %1").arg(i + 1).toLatin1().constData(),
            QStringLiteral("%1 x %2, x0 %3 mm, y0 %4 mm, dx %5 mm, dy %6 mm")
                .arg(layout.nx)
                .arg(layout.ny)
                .arg(MillimetreText(layout.x0Mm), MillimetreText(layout.y0Mm), MillimetreText(layout.dxMm),
                     MillimetreText(layout.dyMm)));
    }
    // Prints the first kPlacesShown places, then jumps to the last. With 30 labels it prints
    // labels 1 to 5, "...", then label 30. With 6 labels nothing is skipped, because at k = 5 k
    // already equals labels - 1.
    for (int k = 0; k < labels; ++k) {
        if (k == kPlacesShown && k < labels - 1) {
            k = labels - 1;
            out << "...\n";
        }
        const QRectF place = *LabelPlace(product, k);
        row(QStringLiteral("label %1").arg(k + 1).toLatin1().constData(),
            QStringLiteral("x %1 mm, y %2 mm (top-left corner)")
                .arg(MillimetreText(place.x()), MillimetreText(place.y())));
    }
    // Some products of the library reach a little past their paper; printing will have to
    // know.
    const QRectF extent = LabelsExtent(product);
    // The 0.05 mm allowance keeps tiny overshoots in the figures from raising the note.
    if (extent.right() > product.paper.widthMm + 0.05 || extent.bottom() > product.paper.heightMm + 0.05)
        row("note", QStringLiteral("the labels reach %1 x %2 mm, beyond the paper")
                        .arg(MillimetreText(extent.right()), MillimetreText(extent.bottom())));
    row("file", product.file);
}

int RunStock(const ParsedOptions& arguments, CliContext& context)
{
    // Positional words are joined with spaces into one search string for the listing; --show
    // refuses them.
    const QString words = arguments.positionals.join(u' ');
    const std::optional<QString> show = arguments.Value(kShow);
    if (show && !arguments.positionals.isEmpty())
        return ReportUsageError(context.err, QStringLiteral("--show takes one product and no other words"));

    // The library is read and its warnings shown before either branch, so listing and --show both
    // report unreadable files.
    const StockLibrary library = StockLibrary::Read(DefaultStockFolders());
    Warn(library, context);
    if (!show)
        return ListProducts(library, words, context);

    const StockProduct* product = library.Find(*show);
    if (!product) {
        // When Find fails, this counts products whose part number equals the trimmed text. Two or
        // more such products means an ambiguous part number, so the brand is asked for; otherwise
        // the product is unknown.
        qsizetype sharing = 0;
        for (const StockProduct& candidate : library.products())
            sharing += candidate.part.compare(show->trimmed(), Qt::CaseInsensitive) == 0;
        return ReportUsageError(context.err,
                                sharing > 1 ? QStringLiteral("%1 is the part number of %2 products: give the brand too")
                                                  .arg(show->trimmed())
                                                  .arg(sharing)
                                            : QStringLiteral("unknown label product \"%1\" (vennory stock WORDS "
                                                             "lists the products)")
                                                  .arg(*show));
    }
    ShowProduct(*product, context.out);
    return kExitSuccess;
}

} // namespace

const CliCommand kStockCommand{
    .name = "stock",
    .synopsis = "[WORDS...] | --show PRODUCT",
    .usage = "[WORDS...]\n"
             "   or: vennory stock --show PRODUCT",
    .summary = "list the label products (sheets and rolls of die-cut labels)\n"
               "that WORDS match, or print the sheet of one",
    .description = "Lists the label products of the template library that Linux label programs share (the\n"
                   "Debian package glabels-data, recommended: without it only your own products are there)\n"
                   "and your own products, in the same XML format, in $XDG_CONFIG_HOME/vennory/templates:\n"
                   "brand, part number, label size, labels a sheet, paper and description, one product a\n"
                   "line, by brand and part number. Every WORD must match, case-insensitively, part of the\n"
                   "brand, part number or description, or a label width or height in millimetres within\n"
                   "0.5 mm (\"vennory stock avery 63.5\"). A file that cannot be read, or a product in it that\n"
                   "breaks the format, is named in a warning on stderr; the others are still listed.\n",
    .options = kStockOptions,
    .texts = {kAnyTextCount, nullptr},
    .run = RunStock,
};
