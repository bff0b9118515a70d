#include "CliCommands.h"
#include "PrintOutput.h"

#include "batch/TableFileNames.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "table/file/TableFile.h"

#include <QFileInfo>
#include <array>
#include <vector>
#include <ostream>

namespace {

const char kUsage[] =
    "Usage: vennory print FILE (--pdf OUT | --printer NAME) [OPTIONS]\n"
    "Prints a saved .TXM or .TMD table as the window prints it, with the file's own page\n"
    "setup: margins, title and headings on every page.\n"
    "\n"
    "  --page-numbers P put \"第 n 页 / 共 m 页\" in every footer: left, center or right\n"
    "  --date P         put the date in every footer: left, center or right\n";

const std::array<CommandOption, 2> kFooterOptions = {{{{QStringLiteral("--page-numbers")}}, {{QStringLiteral("--date")}}}};

// The footer texts are no part of a table file: the table a file is loaded into keeps its
// own, and the window's tables print neither.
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
    const bool data = file.endsWith(QLatin1String(kDataTableExtension), Qt::CaseInsensitive);
    return CreateDesignedTable(data ? DataTableDesign() : LayoutTableDesign());
}

} // namespace

int RunPrintCommand(const QStringList& arguments, CliContext& context)
{
    QString error;
    std::vector<CommandOption> options(kPrintOptions.begin(), kPrintOptions.end());
    options.insert(options.end(), kFooterOptions.begin(), kFooterOptions.end());
    const std::optional<CommandArguments> parsed = ParseCommandArguments(arguments, options, error);
    if (!parsed)
        return ReportUsageError(context.err, error);
    if (parsed->help) {
        context.out << kUsage << kPrintOptionsHelp;
        return kExitSuccess;
    }
    if (parsed->positionals.size() != 1)
        return ReportUsageError(context.err, QStringLiteral("print takes one FILE"));
    const std::optional<PrintDestination> destination = ReadPrintDestination(*parsed, error);
    if (!destination)
        return ReportUsageError(context.err, error);
    if (!destination->IsSet())
        return ReportUsageError(context.err, QStringLiteral("print needs --pdf OUT or --printer NAME"));
    std::vector<std::pair<GridProperty, int32_t>> footer;
    for (const auto& [option, property] : {std::pair{"--page-numbers", GridProperty::PrintPageNo},
                                           std::pair{"--date", GridProperty::PrintDate}}) {
        const QString key = QString::fromLatin1(option);
        if (!parsed->values.contains(key))
            continue;
        const std::optional<int32_t> position = FooterPosition(parsed->values.value(key));
        if (!position)
            return ReportUsageError(context.err, QStringLiteral("%1 takes left, center, right or none").arg(key));
        footer.emplace_back(property, *position);
    }

    const QString file = parsed->positionals[0];
    std::unique_ptr<CGridCtrl> table = TableFor(file);
    if (!LoadTableFile(*table, file)) {
        context.err << "vennory: " << file.toStdString() << " is not a table file that loads\n";
        return kExitFailure;
    }
    for (const auto& [property, position] : footer)
        table->ApplyProperty(property, position);
    return PrintToDestination(*table, QFileInfo(file).fileName(), *destination, context);
}
