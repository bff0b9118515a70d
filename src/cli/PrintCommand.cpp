/*
 * Runs print. It reads where the pages go and whether they are checked, then reads the footer
 * options. Every usage error is found before the file is read. The file is then loaded into the
 * table the window would use for it. The footer settings are applied to that table, and
 * PrintToDestination gives the exit status.
 */
#include "CliCommands.h"
#include "PrintOutput.h"

#include "batch/TableFileNames.h"
#include "table/file/TableFile.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

#include <QFileInfo>
#include <ostream>
#include <vector>

namespace {

// The footer texts are no part of a table file: the table a file is loaded into keeps its
// own, and the window's tables print neither.
constexpr TextOption kPageNumbers{"--page-numbers", "P"};
// Takes the same positions as --page-numbers, and FooterPosition maps both.
constexpr TextOption kDate{"--date", "P"};

constexpr std::array<OptionRow, 2> kFooterRows = {{
    {&kPageNumbers, "put \"第 n 页 / 共 m 页\" in every footer: left, center or right"},
    {&kDate, "put the date in every footer: left, center or right"},
}};
// The footer rows come first, then the shared printing rows, then the page-check rows, which is
// also the order print's help lists them in.
constexpr auto kPrintOptions = JoinOptionRows(JoinOptionRows(kFooterRows, kPrintOptionRows), kVerifyPagesRows);

// Maps a footer text to the number ApplyProperty is given: none 0, left 1, center or centre 2,
// right 3. Case matters, so "Left" is refused.
std::optional<int32_t> FooterPosition(const QString& text)
{
    if (text == u"none")
        return 0;
    if (text == u"left")
        return 1;
    if (text == u"center" || text == u"centre")
        return 2;
    if (text == u"right")
        return 3;
    return std::nullopt;
}

// A file is loaded into the table the window would load it into: a .TMD into the data
// table, anything else into the label sheet.
std::unique_ptr<CGridCtrl> TableFor(const QString& file)
{
    // Only the data table extension, in any case, chooses the data design; .TXM and every other
    // name go to the layout design.
    const bool data = file.endsWith(QLatin1String(kDataTableExtension), Qt::CaseInsensitive);
    return CreateDesignedTable(data ? DataTableDesign() : LayoutTableDesign());
}

int RunPrint(const ParsedOptions& arguments, CliContext& context)
{
    QString error;
    std::optional<PrintDestination> destination = ReadPrintDestination(arguments, error);
    if (!destination)
        return ReportUsageError(context.err, error);
    // A destination that parsed but names neither a PDF nor a printer is refused here.
    if (!destination->IsSet())
        return ReportUsageError(context.err, QStringLiteral("print needs --pdf OUT or --printer NAME"));
    // nullopt means a usage error whose message is in error; the check setting is read against the
    // destination already chosen.
    const std::optional<bool> verifyPages = ReadVerifyPages(arguments, *destination, error);
    if (!verifyPages)
        return ReportUsageError(context.err, error);
    destination->verifyPages = *verifyPages;
    std::vector<std::pair<GridProperty, int32_t>> footer;
    // The footer options are checked in this order, page numbers before date, and kept with their
    // grid property; nothing is applied until the table has loaded.
    for (const auto& [option, property] :
         {std::pair{&kPageNumbers, GridProperty::PrintPageNo}, std::pair{&kDate, GridProperty::PrintDate}}) {
        const std::optional<QString> text = arguments.Value(*option);
        if (!text)
            continue;
        const std::optional<int32_t> position = FooterPosition(*text);
        if (!position)
            return ReportUsageError(
                context.err,
                QStringLiteral("%1 takes left, center, right or none").arg(QLatin1String(option->spelling)));
        footer.emplace_back(property, *position);
    }

    // There is exactly one text, because the table's count of 1 made RunCommandLine refuse any
    // other number.
    const QString file = arguments.positionals[0];
    std::unique_ptr<CGridCtrl> table = TableFor(file);
    if (!LoadTableFile(*table, file)) {
        context.err << "vennory: " << file.toStdString() << " is not a table file that loads\n";
        return kExitFailure;
    }
    // The footers are applied after LoadTableFile, so the file's own footer settings cannot
    // replace them.
    for (const auto& [property, position] : footer)
        table->ApplyProperty(property, position);
    // Only the file's name, without its folder, goes with the table to PrintToDestination.
    return PrintToDestination(*table, QFileInfo(file).fileName(), *destination, context);
}

} // namespace

const CliCommand kPrintCommand{
    .name = "print",
    .synopsis = "FILE (--pdf OUT | --printer NAME) [--paper SIZE] [--landscape] [OPTIONS]",
    // Its own help lists the paper options below, so its usage line leaves them out.
    .usage = "FILE (--pdf OUT | --printer NAME) [OPTIONS]",
    .summary = "print a .TXM or .TMD table file to a PDF file or a CUPS queue\n"
               "(SIZE: A4, A5, Letter, Legal or WxHmm; default A4;\n"
               "vennory print --help lists the OPTIONS)",
    .description = "Prints a saved .TXM or .TMD table as the window prints it, with the file's own page\n"
                   "setup: margins, title and headings on every page.\n",
    .options = kPrintOptions,
    .texts = {1, "print takes one FILE"},
    .run = RunPrint,
};
