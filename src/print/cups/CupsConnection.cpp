/*
 * Talks to the CUPS server through libcups: opens a connection the caller owns, builds a queue's
 * printer URI, and asks the server for a printer's acceptance, state, message and reason keywords.
 * Failures are read back from libcups's last error for the calling thread, so CupsLastError and
 * CupsLastCallFailed only describe the call made just before them. QueryPrinter tells three
 * outcomes apart: an answer, a printer the server does not know (found stays false), and no answer
 * (nullopt with the reason).
 */
#include "CupsConnection.h"

CupsHttp ConnectToCups(QString& reason)
{
    // The same server and encryption libcups itself takes for CUPS_HTTP_DEFAULT.
    const QString server = QString::fromLocal8Bit(cupsServer());
    // A blocking connect with a 30000 ms limit; AF_UNSPEC lets the server's name resolve to either
    // address family.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http) {
        // The server's name helps the operator whose CUPS_SERVER points astray.
        const QString why = CupsLastError();
        reason = why.isEmpty() ? server : QStringLiteral("%1 (%2)").arg(why, server);
    }
    return CupsHttp(http);
}

// "labels/instance" gives "labels"; a name without a slash comes back whole.
QString CupsQueueName(const QString& queue) { return queue.section(u'/', 0, 0); }

QByteArray CupsPrinterUri(const QString& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     CupsQueueName(queue).toUtf8().constData());
    return QByteArray(uri);
}

QString CupsLastError() { return QString::fromUtf8(cupsLastErrorString()); }

// Statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are the successful ones; anything above is a
// failure.
bool CupsLastCallFailed() { return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE; }

namespace {

QStringList Keywords(ipp_attribute_t* attribute)
{
    QStringList words;
    // A null attribute gives an empty list.
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        const QString word = QString::fromUtf8(ippGetString(attribute, i, nullptr));
        if (!word.isEmpty() && word != QLatin1String("none"))
            words.append(word);
    }
    return words;
}

} // namespace

std::optional<CupsPrinterStatus> QueryPrinter(http_t* http, const QString& queue, QString& reason)
{
    static const char* const kAttributes[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message",
                                              "printer-state-reasons"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, CupsPrinterUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kAttributes)),
                  nullptr, kAttributes);
    // cupsDoRequest frees the request, so it is not deleted here.
    const CupsIpp response(cupsDoRequest(http, request, "/"));
    CupsPrinterStatus status;
    // Checked before the response: an unknown queue is an answer, returned with found false and
    // the other fields at their defaults.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return status;
    if (!response || CupsLastCallFailed()) {
        reason = CupsLastError();
        return std::nullopt;
    }
    status.found = true;
    // An attribute the server leaves out keeps its default: accepting jobs, not stopped.
    if (ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        status.acceptingJobs = ippGetBoolean(accepting, 0);
    if (ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        status.stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        status.message = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    status.reasons = Keywords(ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD));
    return status;
}

QString PrinterStateWords(const CupsPrinterStatus& status)
{
    if (!status.message.isEmpty())
        return status.message;
    return status.reasons.join(QStringLiteral(", "));
}
