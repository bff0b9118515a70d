/*
 * Gathers label products from the template library's folder and the operator's folder. Read first
 * settles the paper sizes, from the library's paper-sizes.xml or else the built-in list. It then
 * hands each product file's bytes to ReadTemplateFile, the library folder before the operator's,
 * and collects products and messages in reading order. Assemble merges duplicates, gives each
 * equivalent the sheet it names and sorts; Search and Find only look at that sorted list.
 */
#include "StockLibrary.h"

#include "StockSearch.h"
#include "TemplateFile.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString kLibraryFolder = QStringLiteral("libglabels-3.0/templates");
const QString kPaperSizesFile = QStringLiteral("paper-sizes.xml");
// Files of the library's folder that hold no products.
const QStringList kNotProductFiles = {kPaperSizesFile, QStringLiteral("categories.xml"), QStringLiteral("vendors.xml")};
// The largest file in the library is under 100 KB; a file a hundred times that is no
// product list.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// An equivalent of an equivalent is followed this far, and no further: a loop ends here.
constexpr int kMaxEquivalentSteps = 16;

// Both sides are case-folded, and the newline keeps brand and part apart, so brand "AB" with part
// "C" and brand "A" with part "BC" get different keys.
QString Key(const QString& brand, const QString& part) { return brand.toCaseFolded() + u'\n' + part.toCaseFolded(); }

std::optional<QByteArray> ReadSmallFile(const QString& path, QStringList& messages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        messages << MessageLine(QStringLiteral("%1: refused: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (file.size() > kMaxFileBytes) {
        messages << MessageLine(QStringLiteral("%1: refused: larger than %2 MB").arg(path).arg(kMaxFileBytes >> 20));
        return std::nullopt;
    }
    // As much as the file holds, a block at a time past that: a read of the whole limit
    // sets aside 16 MB for each of the library's few-kB files.
    QByteArray bytes;
    // The first read asks for one byte more than the reported size, so a 3000-byte file comes in
    // one read and the next read returns nothing. Later blocks are 64 KB, and the min keeps the
    // total at no more than one byte past the limit.
    for (qint64 block = file.size() + 1; bytes.size() <= kMaxFileBytes; block = 64 * 1024) {
        const QByteArray more = file.read(std::min(block, kMaxFileBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (bytes.size() > kMaxFileBytes) { // a file that grows while it is read, or a device
        messages << MessageLine(QStringLiteral("%1: refused: larger than %2 MB").arg(path).arg(kMaxFileBytes >> 20));
        return std::nullopt;
    }
    return bytes;
}

QStringList ProductFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList paths;
    // Entries are sorted by name, so within a folder the later file by name wins a duplicate brand
    // and part. Unreadable files are left out here, with no message and no count in fileCount.
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name))
        if (!kNotProductFiles.contains(name))
            paths << dir.filePath(name);
    return paths;
}

QList<StockPaper> PaperSizes(const QString& libraryFolder, QStringList& messages)
{
    const QString path = QDir(libraryFolder).filePath(kPaperSizesFile);
    // The empty check comes first, since QDir of an empty path stands for the current directory. A
    // missing file, a file that cannot be read and a refused file all end in the built-in sizes,
    // with their messages kept.
    if (!libraryFolder.isEmpty() && QFileInfo::exists(path)) {
        if (const std::optional<QByteArray> bytes = ReadSmallFile(path, messages)) {
            PaperSizesContents contents = ReadPaperSizes(*bytes, path);
            messages << contents.messages;
            if (!contents.refused)
                return contents.papers;
        }
    }
    return BuiltInPaperSizes();
}

} // namespace

StockFolders DefaultStockFolders()
{
    StockFolders folders;
    folders.library = QStandardPaths::locate(QStandardPaths::GenericDataLocation, kLibraryFolder,
                                             QStandardPaths::LocateDirectory);
    // Beside the settings file, so that both follow XDG_CONFIG_HOME alike.
    folders.own = QFileInfo(DefaultSettingsFile()).dir().filePath(QStringLiteral("templates"));
    return folders;
}

StockLibrary StockLibrary::Read(const StockFolders& folders)
{
    StockLibrary library;
    const QList<StockPaper> papers = PaperSizes(folders.library, library.messages_);
    QList<StockProduct> products;
    // The operator's folder comes second, so in Assemble, where the later product of a brand and
    // part wins, the operator's products replace the library's.
    for (const QString& folder : {folders.library, folders.own}) {
        for (const QString& path : ProductFiles(folder)) {
            ++library.fileCount_;
            const std::optional<QByteArray> bytes = ReadSmallFile(path, library.messages_);
            if (!bytes)
                continue;
            TemplateFileContents contents = ReadTemplateFile(*bytes, path, papers);
            library.messages_ << contents.messages;
            products << contents.products;
        }
    }
    library.Assemble(std::move(products));
    return library;
}

void StockLibrary::Assemble(QList<StockProduct> products)
{
    // The last product of a brand and part wins; its place in the list is kept by index.
    QHash<QString, qsizetype> byName;
    // byName's indexes into unique stay valid for the second pass, because unique only grows or is
    // overwritten in place.
    QList<StockProduct> unique;
    unique.reserve(products.size());
    for (StockProduct& product : products) {
        const QString key = Key(product.brand, product.part);
        if (const auto found = byName.constFind(key); found != byName.cend()) {
            unique[*found] = std::move(product);
        } else {
            byName.insert(key, unique.size());
            unique << std::move(product);
        }
    }

    products_.clear();
    products_.reserve(unique.size());
    for (const StockProduct& product : unique) {
        if (product.equivalentOf.isEmpty()) {
            products_ << product;
            continue;
        }
        // sheet points into unique, which this loop never changes. Each lookup keeps the brand of
        // the product reached and asks for its equivalentOf part, so a chain never leaves its
        // brand.
        const StockProduct* sheet = &product;
        QString why;
        for (int step = 0; step < kMaxEquivalentSteps && !sheet->equivalentOf.isEmpty(); ++step) {
            const auto found = byName.constFind(Key(sheet->brand, sheet->equivalentOf));
            if (found == byName.cend()) {
                why = QStringLiteral("it is an equivalent of %1 %2, which is in no file")
                          .arg(sheet->brand, sheet->equivalentOf);
                break;
            }
            sheet = &unique.at(*found);
        }
        // A chain that still names an equivalent after kMaxEquivalentSteps lookups is reported as
        // a circle, as with A equiv B and B equiv A.
        if (why.isEmpty() && !sheet->equivalentOf.isEmpty())
            why = QStringLiteral("its equivalents lead in a circle");
        if (!why.isEmpty()) {
            messages_ << MessageLine(QStringLiteral("%1: %2 skipped: %3").arg(product.file, ProductName(product), why));
            continue;
        }
        // Everything else, such as paper, label size and layouts, comes from the end of the chain.
        // The equivalent keeps its own names, file and equivalentOf, and its description only when
        // it has one.
        StockProduct resolved = *sheet;
        resolved.brand = product.brand;
        resolved.part = product.part;
        resolved.equivalentOf = product.equivalentOf;
        resolved.file = product.file;
        if (!product.description.isEmpty())
            resolved.description = product.description;
        products_ << std::move(resolved);
    }
    // Stable, so products that ComesBefore finds equal keep the order of unique.
    std::stable_sort(products_.begin(), products_.end(), ComesBefore);
}

QList<const StockProduct*> StockLibrary::Search(const QString& text) const
{
    // Text of white space alone gives no words, and then every product matches. The pointers point
    // into products_ and last until the next Assemble.
    const QStringList words = SearchWords(text);
    QList<const StockProduct*> found;
    for (const StockProduct& product : products_)
        if (MatchesWords(product, words))
            found << &product;
    return found;
}

const StockProduct* StockLibrary::Find(const QString& name) const
{
    // Runs of white space become single spaces and the ends are trimmed: "  Avery   L7160 "
    // becomes "Avery L7160". A ProductName match returns at once, while part matches are only
    // counted, so a part number that two brands share gives nullptr.
    const QString wanted = SearchWords(name).join(u' ');
    const StockProduct* byPart = nullptr;
    int partMatches = 0;
    for (const StockProduct& product : products_) {
        if (ProductName(product).compare(wanted, Qt::CaseInsensitive) == 0)
            return &product;
        if (product.part.compare(wanted, Qt::CaseInsensitive) == 0) {
            byPart = &product;
            ++partMatches;
        }
    }
    return partMatches == 1 ? byPart : nullptr;
}
