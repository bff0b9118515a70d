/*
 * Runs label-template bytes through the template reader, the stock library and the paper-size
 * reader, and reports whether their promises hold. Products read directly are checked unless they
 * name an equivalent. After Assemble, every library product is checked, including a non-empty
 * brand and part. The results of Search and Find are ignored; the calls only exercise the library.
 */
#include "TemplateFileFuzzCheck.h"

#include "stock/StockLibrary.h"
#include "stock/TemplateFile.h"

#include <cmath>

namespace {

bool SheetHolds(const StockProduct& product)
{
    const int labels = LabelsPerSheet(product);
    // Each bound is written as !(x > 0) or !(x <= max), so a NaN dimension fails too.
    if (labels < 1 || labels > kMaxLabelsPerSheet || !(product.labelWidthMm > 0)
        || !(product.labelWidthMm <= kMaxStockLengthMm) || !(product.labelHeightMm > 0)
        || !(product.labelHeightMm <= kMaxStockLengthMm) || !(product.paper.widthMm > 0)
        || !(product.paper.heightMm > 0))
        return false;
    for (int k = 0; k < labels; ++k) {
        const std::optional<QRectF> place = LabelPlace(product, k);
        if (!place || !std::isfinite(place->x()) || !std::isfinite(place->y()) || place->x() < 0 || place->y() < 0)
            return false;
    }
    // With 10 labels, place 10 and place -1 must both be empty.
    return !LabelPlace(product, labels) && !LabelPlace(product, -1);
}

bool PaperSizesHold(QByteArrayView bytes)
{
    const PaperSizesContents contents = ReadPaperSizes(bytes, QStringLiteral("fuzz.xml"));
    // A refused paper file must yield no paper and exactly one message.
    if (contents.refused)
        return contents.papers.isEmpty() && contents.messages.size() == 1;
    for (const StockPaper& paper : contents.papers)
        if (paper.id.isEmpty() || !(paper.widthMm > 0) || !(paper.heightMm > 0))
            return false;
    return true;
}

} // namespace

bool CheckTemplateFileBytes(QByteArrayView bytes)
{
    const TemplateFileContents contents = ReadTemplateFile(bytes, QStringLiteral("fuzz.xml"), BuiltInPaperSizes());
    if (contents.refused && (!contents.products.isEmpty() || contents.messages.size() != 1))
        return false;
    // Products that name an equivalent are skipped here; after Assemble, every product must pass.
    for (const StockProduct& product : contents.products)
        if (product.equivalentOf.isEmpty() && !SheetHolds(product))
            return false;

    StockLibrary library;
    library.Assemble(contents.products);
    for (const StockProduct& product : library.products())
        if (!SheetHolds(product))
            return false;
    for (const StockProduct& product : library.products())
        if (product.brand.isEmpty() || product.part.isEmpty())
            return false;
    library.Search(QStringLiteral("a 1 63.5"));
    // At most the first 40 bytes, decoded as UTF-8, serve as the Find key.
    library.Find(QString::fromUtf8(bytes.first(qMin<qsizetype>(bytes.size(), 40)).toByteArray()));
    return PaperSizesHold(bytes);
}
