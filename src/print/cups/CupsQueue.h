#pragma once
#include <QString>
#include <optional>

// Why a CUPS queue would not print a job sent to it now, in English words with CUPS's
// own reason text where it gives one; nullopt when the queue exists, accepts jobs and
// is not stopped. "name/instance" names the queue "name". Asks the server named by
// CUPS_SERVER (or the client configuration), as every libcups call does.
//   "the printer labels does not accept jobs (Rejecting Jobs)"
//   "the printer labels is stopped: Paper jam"
//   "there is no printer labels (lpstat -p lists them)"
//   "CUPS is not running: No such file or directory"
std::optional<QString> QueueRefusal(const QString& queue);
