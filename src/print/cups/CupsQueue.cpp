/*
 * Answers whether a CUPS queue would refuse a job sent now. QueueRefusal opens its own connection
 * and hands it to PrinterRefusal, which a caller already holding a connection can call directly.
 * PrinterRefusal checks in a fixed order: that a name is given, that CUPS answers, that the
 * printer exists or is at least a discovered destination, then that it accepts jobs, then that it
 * is not stopped.
 */
#include "CupsQueue.h"

#include "CupsConnection.h"

std::optional<QString> QueueRefusal(const QString& queue)
{
    QString reason;
    const CupsHttp http = ConnectToCups(reason);
    if (!http)
        return QStringLiteral("CUPS is not running: %1").arg(reason);
    return PrinterRefusal(http.get(), queue);
}

std::optional<QString> PrinterRefusal(http_t* http, const QString& queue)
{
    // CupsQueueName drops any instance, so "labels/instance" is looked up as "labels".
    const QString name = CupsQueueName(queue);
    if (name.isEmpty())
        return QStringLiteral("no printer was named");
    QString reason;
    const std::optional<CupsPrinterStatus> status = QueryPrinter(http, name, reason);
    if (!status)
        return QStringLiteral("CUPS did not answer about the printer %1: %2").arg(name, reason);
    if (!status->found) {
        // A printer found on the network has no queue until its first job makes one;
        // libcups knows it as a destination, and so does the job that will make it.
        cups_dest_t* discovered = cupsGetNamedDest(http, name.toUtf8().constData(), nullptr);
        if (discovered) {
            cupsFreeDests(1, discovered);
            return std::nullopt;
        }
        return QStringLiteral("there is no printer %1 (lpstat -p lists them)").arg(name);
    }
    const QString words = PrinterStateWords(*status);
    // Acceptance is checked before the stopped state, so a printer that both rejects jobs and is
    // stopped is reported as not accepting them.
    if (!status->acceptingJobs) {
        return words.isEmpty() ? QStringLiteral("the printer %1 does not accept jobs").arg(name)
                               : QStringLiteral("the printer %1 does not accept jobs (%2)").arg(name, words);
    }
    if (status->stopped) {
        return words.isEmpty() ? QStringLiteral("the printer %1 is stopped").arg(name)
                               : QStringLiteral("the printer %1 is stopped: %2").arg(name, words);
    }
    return std::nullopt;
}
