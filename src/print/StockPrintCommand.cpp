/*
 * Turns the settings' stock choice into a selection and runs the window's print onto label stock.
 * The choice's product is looked up in a label library, which is reread only when its folders'
 * files change, and the start is checked. The print chooses a printer, refuses paper too small for
 * the labels, then hands the request and an optional page check to PrintOnStock. It also builds
 * the operator's messages.
 */
#include "StockPrintCommand.h"

#include "PageCheck.h"
#include "PrintJob.h"
#include "PrinterPlatform.h"
#include "stock/LabelStock.h"
#include "stock/StockLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// One label a page has no product, so it gets a fixed name.
QString StockName(const StockSelection& selection)
{
    return selection.product ? ProductName(*selection.product) : QStringLiteral("单张标签");
}

// What the library's files are now: their names, sizes and times in both folders.
QString FolderStamp(const StockFolders& folders)
{
    // The folders' own paths lead the stamp, so pointing to other folders changes it even when
    // their files match. An empty path is skipped because QDir would list the current directory
    // for it.
    QString stamp = folders.library + u'\n' + folders.own;
    for (const QString& folder : {folders.library, folders.own}) {
        if (folder.isEmpty())
            continue;
        // Sorting by name makes the same files always give the same stamp.
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            stamp += QStringLiteral("\n%1 %2 %3")
                         .arg(file.fileName())
                         .arg(file.size())
                         .arg(file.lastModified().toMSecsSinceEpoch());
    }
    return stamp;
}

// The library as last read while none of its files changed: reading some 1,750 products
// anew for every click of 打印 or 预览 kept the operator waiting for nothing. A file added,
// removed or rewritten (the operator's own products) is read at the next click.
std::shared_ptr<const StockLibrary> CurrentLibrary()
{
    // These statics are shared by every call in the process. That is why the header keeps
    // SelectStock to the window's thread.
    static QString lastStamp;
    static std::shared_ptr<const StockLibrary> last;
    const StockFolders folders = DefaultStockFolders();
    QString stamp = FolderStamp(folders);
    // The first call always reads, since last starts null.
    if (!last || stamp != lastStamp) {
        last = std::make_shared<const StockLibrary>(StockLibrary::Read(folders));
        lastStamp = std::move(stamp);
    }
    return last;
}

} // namespace

StockSelection SelectStock(const StockChoice& choice)
{
    StockSelection selection;
    selection.choice = choice;
    // A table print needs no library, so it comes back with no product and no problem.
    if (choice.PrintsTable())
        return selection;
    // For one label a page the library is not read; product stays null and the start must be 1.
    if (choice.product != StockChoice::OnePerPage()) {
        selection.library = CurrentLibrary();
        selection.product = selection.library->Find(choice.product);
        if (!selection.product) {
            selection.problem = QStringLiteral("抱歉~ 设置中选择的标签纸“%1”不在标签模板库中!\n"
                                               "请在“设置”的“标签纸”页重新选择。")
                                    .arg(choice.product);
            return selection;
        }
    }
    // Only the emptiness of StockStartProblem's answer is used; the operator gets a message of
    // their own. With 24 labels a sheet, a start of 25 is refused and the range given is 1 to 24.
    if (!StockStartProblem(selection.product, choice.start).isEmpty()) {
        const int perSheet = selection.product ? LabelsPerSheet(*selection.product) : 1;
        selection.problem = QStringLiteral("抱歉~ 起始位置 %1 超出了“%2”每张的标签数(1 到 %3)!\n"
                                           "请在“设置”的“标签纸”页改正起始位置。")
                                .arg(choice.start)
                                .arg(StockName(selection))
                                .arg(perSheet);
    }
    return selection;
}

QString StockPaperMessage(const StockSelection& selection, const DeviceCaps& paper)
{
    // With no product there is nothing to measure, so one label a page is never refused here.
    if (!selection.product)
        return QString();
    const QSizeF paperMm = DevicePaperMm(paper);
    if (StockPaperProblem(*selection.product, paperMm).isEmpty())
        return QString();
    const QRectF extent = LabelsExtent(*selection.product);
    // The labels' extent is measured from the paper's corner, so its right and bottom edges give
    // the paper size the labels need.
    return QStringLiteral("抱歉~ 打印机的纸张(%1 x %2 毫米)放不下“%3”的标签(需要 %4 x %5 毫米)!\n"
                          "请在打印设置中选择这种标签纸的纸张(%6)。")
        .arg(paperMm.width(), 0, 'f', 1)
        .arg(paperMm.height(), 0, 'f', 1)
        .arg(StockName(selection))
        .arg(extent.right(), 0, 'f', 1)
        .arg(extent.bottom(), 0, 'f', 1)
        .arg(selection.product->paper.id);
}

StockPrintResult PrintRunOnStock(const StockSelection& selection, const QList<GbkText>& texts,
                                 const QString& documentName, PrinterPlatform& platform, CurrentPrinter& current,
                                 bool askForPrinter, const LabelOptions& options, const PageCheckFor& checkFor)
{
    StockPrintResult out;
    bool cancelled = false;
    const std::shared_ptr<PrinterDevice> printer = ChoosePrinter(askForPrinter, platform, current, cancelled);
    // Cancelled is tested before the printer, so a cancel is reported even when no printer came
    // back.
    if (cancelled) {
        out.result = PrintOutcome::Cancelled;
        return out;
    }
    if (!printer) {
        out.result = PrintOutcome::NoPrinter;
        return out;
    }
    // Checked here as well as in the job, so that the operator reads why in words of the
    // window; the job would refuse the same paper.
    if (const QString message = StockPaperMessage(selection, printer->Caps()); !message.isEmpty()) {
        out.result = {PrintOutcome::LabelsLeftOut, message};
        return out;
    }
    StockPrintRequest request;
    request.texts = texts;
    request.product = selection.product;
    request.start = selection.choice.start;
    request.outlines = selection.choice.outlines;
    request.options = options;
    // The check is made for the chosen printer and is owned here until PrintOnStock returns.
    // Without checkFor, the job runs with no check.
    const std::unique_ptr<PageCheck> check = checkFor ? checkFor(*printer) : nullptr;
    return PrintOnStock(request, *printer, documentName, check.get());
}

std::optional<QString> StockPrintMessage(const StockPrintResult& printed)
{
    // A paper refusal carries its own words (from PrintRunOnStock), and those are shown as they
    // are. Every other result gets the usual message.
    if (printed.result == PrintOutcome::LabelsLeftOut && !printed.result.reason.isEmpty())
        return printed.result.reason;
    return PrintOutcomeMessage(printed.result);
}

std::optional<QString> SqueezedLabelsMessage(const StockPrintResult& printed)
{
    // A count of zero or less means there is nothing to warn about.
    if (printed.squeezedLabels <= 0)
        return std::nullopt;
    return QStringLiteral("注意~ 有 %1 个条码太窄,打印机的一个点印不下一个模块,已压缩印出,可能无法扫描!")
        .arg(printed.squeezedLabels);
}
