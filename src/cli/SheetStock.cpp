/*
 * Works out what the sheet command prints onto. Without a print destination the stock options are
 * refused. Otherwise --stock, or else the stored choice, picks the table, one label a page, or a
 * library product, and --start and --outlines adjust it. For a product the paper is set from it
 * unless --paper was given, then the start label and the paper fit are checked.
 */
#include "SheetStock.h"

#include "print/StockPrintJob.h"

namespace {

// The paper as the destination will have it, upright or turned.
QSizeF DestinationPaperMm(const PrintDestination& destination)
{
    const QSizeF paper = destination.paper.size(QPageSize::Millimeter);
    return destination.orientation == QPageLayout::Landscape ? paper.transposed() : paper;
}

} // namespace

std::optional<SheetStock> ReadSheetStock(const ParsedOptions& arguments, PrintDestination& destination, QString& error,
                                         bool& stored)
{
    // Reset first, so an error raised before the settings are read never blames them.
    stored = false;
    const std::optional<QString> stockText = arguments.Value(kStockOption);
    const std::optional<QString> startText = arguments.Value(kStartOption);
    const bool outlines = arguments.Value(kOutlinesOption);
    if (!destination.IsSet()) {
        if (stockText || startText || outlines) {
            error = QStringLiteral("--stock, --start and --outlines need --pdf or --printer");
            return std::nullopt;
        }
        return SheetStock{};
    }

    SheetStock stock;
    if (stockText) {
        // The command line's choice replaces the stored one whole, start and outlines too.
        const QString name = stockText->trimmed();
        // "table" in any case becomes the empty product, and one-per-page in any case takes its
        // canonical spelling. Any other name is kept trimmed for the library lookup.
        stock.choice.product = name.compare(QLatin1String("table"), Qt::CaseInsensitive) == 0 ? QString()
                               : name.compare(StockChoice::OnePerPage(), Qt::CaseInsensitive) == 0
                                   ? StockChoice::OnePerPage()
                                   : name;
    } else {
        stock.choice = StockChoiceStore().Load();
        // Set only when the settings chose label stock, so a later unknown-product error names the
        // settings.
        stored = !stock.choice.PrintsTable();
    }
    if (startText)
        stock.choice.start = startText->toInt();
    if (outlines)
        stock.choice.outlines = true;
    if (stock.PrintsTable()) {
        if (startText || outlines) {
            error = QStringLiteral("--start and --outlines need label stock (--stock PRODUCT or one-per-page)");
            return std::nullopt;
        }
        return stock;
    }

    // One label a page needs no library. The product stays null, so the start check runs without
    // one and the paper check is skipped.
    if (stock.choice.product != StockChoice::OnePerPage()) {
        stock.library = StockLibrary::Read(DefaultStockFolders());
        stock.product = stock.library.Find(stock.choice.product);
        if (!stock.product) {
            error = stored ? QStringLiteral(
                                 "the label product \"%1\" chosen in the settings is not installed (vennory stock "
                                 "lists the products; --stock table prints the table)")
                                 .arg(stock.choice.product)
                           : QStringLiteral("unknown label product \"%1\" (vennory stock WORDS lists the products)")
                                 .arg(stock.choice.product);
            return std::nullopt;
        }
        // The paper is set before the fit check, so the check sees the page that will be used;
        // FuzzyMatch lets a near-standard size take that standard page.
        if (!arguments.Value(kPaperOption)) {
            const StockPaper& paper = stock.product->paper;
            destination.paper = QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter, QString(),
                                          QPageSize::FuzzyMatch);
        }
    }
    if (const QString problem = StockStartProblem(stock.product, stock.choice.start); !problem.isEmpty()) {
        error = problem;
        return std::nullopt;
    }
    if (stock.product) {
        if (const QString problem = StockPaperProblem(*stock.product, DestinationPaperMm(destination));
            !problem.isEmpty()) {
            error = problem;
            return std::nullopt;
        }
    }
    return stock;
}
