/*
 * Implements the verify command. ReadPdfCodes draws each PDF page at the chosen dpi and decodes
 * its Code 39 symbols. Without --expect every symbol is printed with its page. With --expect the
 * symbols, in page order, are compared against a list file through CompareLabelSequence, and what
 * is missing, extra or out of order is printed. Progress goes to stderr for long files; a read
 * failure exits 1 and a difference exits 3.
 */
#include "CliCommands.h"

#include "pagecheck/LabelSequence.h"
#include "pagecheck/PdfCodes.h"

#include <QFile>
#include <ostream>

namespace {

constexpr TextOption kExpectOption{"--expect", "LIST", "--expect needs a file name"};
// Below 100 dpi a narrow module of a small label falls under one pixel; above 1200 an A4
// page no longer fits in memory twice.
constexpr IntegerOption kDpiOption{"--dpi", "N", 100, 1200};

constexpr OptionRow kVerifyOptions[] = {
    {&kExpectOption, "compare with LIST, one label text a line in the order the pages should\n"
                     "carry them: print only what differs (missing, extra, out of order);\n"
                     "exit 3 when anything does"},
    {&kDpiOption, "draw the pages at N dots an inch, 100 to 1200 (default 300)"},
};

// Past this many pages the run says how far it got.
constexpr int kProgressFromPages = 10;

// Splits the file's raw bytes on newlines, without decoding, so texts compare byte for byte. Only
// the empty piece after a final newline is dropped, and a trailing carriage return is cut. For
// example "A\r\n\r\nB\r\n" gives A, an empty text, and B.
std::optional<QList<QByteArray>> ReadList(const QString& file, QString& error)
{
    QFile list(file);
    if (!list.open(QIODevice::ReadOnly)) {
        error = list.errorString();
        return std::nullopt;
    }
    QList<QByteArray> texts = list.readAll().split('\n');
    if (!texts.isEmpty() && texts.constLast().isEmpty())
        texts.removeLast(); // the end of the last line
    for (QByteArray& text : texts)
        if (text.endsWith('\r'))
            text.chop(1);
    return texts;
}

int RunVerify(const ParsedOptions& arguments, CliContext& context)
{
    const QString file = arguments.positionals[0];
    std::optional<QList<QByteArray>> expected;
    if (const std::optional<QString> listFile = arguments.Value(kExpectOption)) {
        QString error;
        expected = ReadList(*listFile, error);
        if (!expected) {
            context.err << "vennory: cannot read " << listFile->toStdString() << ": " << error.toStdString() << '\n';
            return kExitFailure;
        }
    }
    // With no --dpi the default kDefaultPdfCheckDpi is used; a given value was already limited to
    // 100 to 1200 by the option table.
    const int dpi = arguments.Value(kDpiOption).value_or(QString::number(kDefaultPdfCheckDpi)).toInt();

    int tenthsTold = 0;
    const PdfCodes codes = ReadPdfCodes(file, dpi, [&context, &tenthsTold](int done, int count) {
        // Progress prints at most once per tenth of the file. With 40 pages, done 4 gives tenth 1
        // and prints, and the next message waits until done reaches 8. Files under
        // kProgressFromPages pages print nothing, and std::endl flushes each message at once.
        if (count < kProgressFromPages || done * 10 / count == tenthsTold)
            return;
        tenthsTold = done * 10 / count;
        context.err << "vennory: " << done << " of " << count << " pages read" << std::endl;
    });
    if (!codes.error.isEmpty()) {
        context.err << "vennory: cannot read " << file.toStdString() << ": " << codes.error.toStdString() << '\n';
        return kExitFailure;
    }

    if (!expected) {
        // Without a list, each symbol is one line with its 1-based page number.
        for (size_t page = 0; page < codes.pages.size(); ++page)
            for (const QByteArray& text : codes.pages[page])
                context.out << page + 1 << '\t' << text.toStdString() << '\n';
        context.out.flush();
        return kExitSuccess;
    }

    // found flattens all pages in order, and pageOf holds each entry's page at the same index.
    // Extra and out-of-order entries index into found, so they are reported by page. Missing
    // entries index the expected list, so they give a line number instead.
    QList<QByteArray> found;
    std::vector<size_t> pageOf;
    for (size_t page = 0; page < codes.pages.size(); ++page)
        for (const QByteArray& text : codes.pages[page]) {
            found.append(text);
            pageOf.push_back(page + 1);
        }
    const LabelSequenceDifference difference = CompareLabelSequence(*expected, found);
    for (const auto& entry : difference.missing)
        context.out << "missing\tline " << entry.index + 1 << '\t' << entry.text.toStdString() << '\n';
    for (const auto& entry : difference.extra)
        context.out << "extra\tpage " << pageOf[size_t(entry.index)] << '\t' << entry.text.toStdString() << '\n';
    for (const auto& entry : difference.outOfOrder)
        context.out << "out of order\tpage " << pageOf[size_t(entry.index)] << '\t' << entry.text.toStdString() << '\n';
    context.out.flush();
    // The summary goes to stderr so stdout holds only the difference lines.
    context.err << "vennory: " << found.size() << " labels found, " << expected->size()
                << " listed: " << difference.missing.size() << " missing, " << difference.extra.size() << " extra, "
                << difference.outOfOrder.size() << " out of order\n";
    return difference.Agree() ? kExitSuccess : kExitUnverified;
}

} // namespace

const CliCommand kVerifyCommand{
    .name = "verify",
    .synopsis = "FILE.pdf [--expect LIST] [--dpi N]",
    .usage = nullptr,
    .summary = "decode every Code 39 symbol of a PDF (ours or any other program's):\n"
               "one line \"page<TAB>text\" a symbol, or with --expect LIST what differs",
    .description = "Draws every page of the PDF at 300 dots an inch and decodes every Code 39 symbol on it.\n"
                   "Each symbol is one line, page by page, top to bottom and left to right on a page;\n"
                   "a text printed twice is listed twice. A PDF without symbols gives no lines.\n"
                   "Past ten pages the run tells its progress on stderr. A file that is no PDF, or\n"
                   "one too damaged to read, exits 1; with --expect, a difference exits 3.\n",
    .options = kVerifyOptions,
    .texts = {1, "verify takes one FILE.pdf"},
    .run = RunVerify,
};
