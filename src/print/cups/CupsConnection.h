#pragma once
#include <QString>
#include <QStringList>
#include <cups/cups.h>
#include <memory>
#include <optional>

// What the print/cups sources share: a connection of their own to the server and the
// printer's state. Not for use outside print/cups.

struct CupsHttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using CupsHttp = std::unique_ptr<http_t, CupsHttpClose>;

struct CupsIppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using CupsIpp = std::unique_ptr<ipp_t, CupsIppDelete>;

// A connection to the server libcups would use (CUPS_SERVER, client.conf, the default
// socket). Each call makes its own rather than sharing CUPS_HTTP_DEFAULT, so that a
// document abandoned half-way can be dropped with its connection; null, with the reason,
// when the server cannot be reached.
CupsHttp ConnectToCups(QString& reason);

// "labels" for "labels/instance": the server knows queues, instances are the client's.
QString CupsQueueName(const QString& queue);
QByteArray CupsPrinterUri(const QString& queue);

// The words libcups has for the last failure of this thread.
QString CupsLastError();
bool CupsLastCallFailed();

// What the server says of a printer.
struct CupsPrinterStatus {
    bool found = false;
    bool acceptingJobs = true;
    bool stopped = false;
    QString message;     // printer-state-message
    QStringList reasons; // printer-state-reasons without "none"
};
// nullopt when the server did not answer, with the reason.
std::optional<CupsPrinterStatus> QueryPrinter(http_t* http, const QString& queue, QString& reason);

// The printer's own words for its state: the message, else the reason keywords.
QString PrinterStateWords(const CupsPrinterStatus& status);

// QueueRefusal on a connection of one's own.
std::optional<QString> PrinterRefusal(http_t* http, const QString& queue);
