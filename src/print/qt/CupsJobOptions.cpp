#include "CupsJobOptions.h"

#include <QPrintEngine>
#include <algorithm>

namespace {

// Where Qt's print dialog keeps the CUPS options of the printer's properties page and
// job tab on the print engine: Qt's own private key, whose options its CUPS engine
// sends with every job.
const auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// CUPS takes option names in any case; the later of two same-named options wins, as
// on lp's command line, keeping the first one's place.
void SetOption(CupsJobOptions& options, const QString& name, const QString& value)
{
    for (CupsJobOption& option : options) {
        if (option.name.compare(name, Qt::CaseInsensitive) == 0) {
            option.value = value;
            return;
        }
    }
    options.push_back({name, value});
}

QString Sides(const PrinterChoices& choices)
{
    switch (choices.duplex) {
    case QPrinter::DuplexNone: break;
    case QPrinter::DuplexLongSide: return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide: return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto:
        // Turned along the edge a reader turns pages on: the long edge of an upright
        // page, the short edge of a lying one (Qt's own rule).
        return choices.layout.orientation() == QPageLayout::Landscape ? QStringLiteral("two-sided-short-edge")
                                                                      : QStringLiteral("two-sided-long-edge");
    }
    return QStringLiteral("one-sided");
}

// The paper by the name the printer gives it: a size the queue lists carries the
// queue's key ("A4", "w288h432"); any other size has Qt's custom key
// ("Custom.100x150mm"), which is how a PPD with custom sizes names it. A queue without
// the size prints on its default paper, as it did when Qt sent the job.
QString Media(const QPageSize& size)
{
    if (!size.isValid())
        return QString();
    if (!size.key().isEmpty())
        return size.key();
    const QSizeF points = size.size(QPageSize::Point);
    return QStringLiteral("Custom.%1x%2").arg(qRound(points.width())).arg(qRound(points.height()));
}

} // namespace

PrinterChoices PrinterChoicesOf(const QPrinter& printer)
{
    PrinterChoices choices;
    choices.layout = printer.pageLayout();
    choices.copies = printer.copyCount();
    choices.collate = printer.collateCopies();
    choices.duplex = printer.duplex();
    choices.color = printer.colorMode();
    if (const QPrintEngine* engine = printer.printEngine())
        choices.propertiesPage = engine->property(kCupsOptionsProperty).toStringList();
    return choices;
}

CupsJobOptions CupsJobOptionsFor(const PrinterChoices& choices)
{
    CupsJobOptions options;
    // Sent even when 1, so that a default of the queue's own does not multiply labels.
    const int copies = std::max(1, choices.copies);
    SetOption(options, QStringLiteral("copies"), QString::number(copies));
    if (copies > 1)
        SetOption(options, QStringLiteral("collate"),
                  choices.collate ? QStringLiteral("true") : QStringLiteral("false"));
    const QString media = Media(choices.layout.pageSize());
    if (!media.isEmpty())
        SetOption(options, QStringLiteral("media"), media);
    SetOption(options, QStringLiteral("sides"), Sides(choices));
    SetOption(options, QStringLiteral("print-color-mode"),
              choices.color == QPrinter::GrayScale ? QStringLiteral("monochrome") : QStringLiteral("color"));
    for (qsizetype i = 0; i + 1 < choices.propertiesPage.size(); i += 2) {
        if (!choices.propertiesPage[i].isEmpty())
            SetOption(options, choices.propertiesPage[i], choices.propertiesPage[i + 1]);
    }
    return options;
}
