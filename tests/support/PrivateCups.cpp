#include "PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <unistd.h>

namespace {

// Handed to lpadmin -m as a model name, unlike the absolute PPD path that Start and
// AddFailingQueue open.
const QString kGenericPdfDriver = QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd");

} // namespace

// Asks the daemon to end, waits up to ten seconds, and only then kills it; a daemon that never
// started is left alone.
PrivateCups::~PrivateCups()
{
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(10000))
            daemon_.kill();
    }
}

// Every failure fills why and returns false. The steps must run in this order: the configuration
// files exist before cupsd reads them, and the socket exists before lpadmin needs it.
bool PrivateCups::Start(QString& why)
{
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    const QString ppd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
    if (!QFile::exists(cupsd) || !QFile::exists(ppd)) {
        why = QStringLiteral("cupsd or the Generic-PDF driver is not installed");
        return false;
    }
    if (geteuid() != 0) {
        why = QStringLiteral("a private cupsd needs root");
        return false;
    }
    const QString d = dir_.path();
    // cupsd runs its filters as another user, who must reach the folder.
    QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                 | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"spool", "cache", "state", "log", "out"})
        QDir(d).mkdir(QString::fromLatin1(sub));
    WriteFile(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nSystemGroup root\n")
                  .arg(d));
    // If the system file cannot be read, the configuration is only the two lines appended below.
    QFile system(QStringLiteral("/etc/cups/cupsd.conf"));
    QString config;
    if (system.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(system.readAll()).split(u'\n')) {
            // Compiled once. The \b means a directive that merely begins with one of these words,
            // such as "ListenBackLog", is kept.
            static const QRegularExpression network(
                QStringLiteral("^\\s*(Listen|Port|Browsing|BrowseLocalProtocols)\\b"));
            // Dropping these lines leaves the socket appended below as the only place the private
            // server listens, with browsing off.
            if (!network.match(line).hasMatch())
                config += line + u'\n';
        }
    }
    config += QStringLiteral("Listen %1/cups.sock\nBrowsing No\n").arg(d);
    WriteFile(d + QStringLiteral("/cupsd.conf"), config);

    // -f keeps cupsd in the foreground, so QProcess tracks it and the destructor can stop it; -c
    // and -s select the two files written above.
    daemon_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!daemon_.waitForStarted(10000)) {
        why = QStringLiteral("cupsd did not start");
        return false;
    }
    // Polls up to 100 times at 100 ms, about ten seconds, for cupsd to create its socket.
    for (int i = 0; i < 100 && !QFile::exists(Socket()); ++i)
        QThread::msleep(100);
    if (!QFile::exists(Socket())) {
        why = QStringLiteral("cupsd made no socket");
        return false;
    }
    return AddQueue(QStringLiteral("pdfq"), why);
}

bool PrivateCups::AddQueue(const QString& name, QString& why, const QString& deviceUri,
                           const QStringList& lpadminArguments)
{
    const QString device = deviceUri.isEmpty() ? QStringLiteral("file://") + OutputFile(name) : deviceUri;
    QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), device};
    // Giving -m only when the caller does not pass -P keeps lpadmin from receiving both a model
    // and a PPD file.
    if (!lpadminArguments.contains(QStringLiteral("-P")))
        arguments << QStringLiteral("-m") << kGenericPdfDriver;
    arguments << lpadminArguments;
    // Stays -1 when lpadmin crashes, because Tool reports a crash as -1.
    int code = -1;
    const QString said = Tool(QStringLiteral("lpadmin"), arguments, &code);
    if (code != 0) {
        why = QStringLiteral("lpadmin could not add the queue %1: %2").arg(name, said.trimmed());
        return false;
    }
    return true;
}

// The filter script prints "ERROR: " and the complaint to stderr and exits with 1. Like the
// folder, it must be readable and runnable by the user cupsd runs filters as.
bool PrivateCups::AddFailingQueue(const QString& name, QString& why, const QString& complaint)
{
    const QString filter = Folder() + QStringLiteral("/failing-filter-") + name;
    WriteFile(filter, QStringLiteral("#!/bin/sh\necho 'ERROR: %1' >&2\nexit 1\n").arg(complaint));
    QFile::setPermissions(filter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QFile generic(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
    if (!generic.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("the Generic-PDF driver is not installed");
        return false;
    }
    QString ppd = QString::fromUtf8(generic.readAll());
    // The driver's last step becomes a filter that fails.
    ppd.replace(QRegularExpression(QStringLiteral("\\*cupsFilter:[^\\n]*")),
                QStringLiteral("*cupsFilter: \"application/vnd.cups-pdf 0 %1\"").arg(filter));
    const QString failingPpd = Folder() + QStringLiteral("/failing-") + name + QStringLiteral(".ppd");
    WriteFile(failingPpd, ppd);
    // Passing -P also makes AddQueue leave out the -m driver.
    return AddQueue(name, why, QString(), {QStringLiteral("-P"), failingPpd});
}

QProcessEnvironment PrivateCups::Environment() const
{
    // Starts from this process's environment, so the tool inherits everything except the changes
    // below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    // Leaks inside libcups are not ours to chase in the sanitizer build.
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + Suppressions());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Waits up to 60 seconds. A crash reports exit code -1, and the returned text is all of stdout
// followed by all of stderr, not interleaved.
QString PrivateCups::Tool(const QString& program, const QStringList& arguments, int* exitCode) const
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

bool PrivateCups::WaitForOutput(const QString& queue) const
{
    qint64 lastSize = -1;
    // Polls every 200 ms, up to 300 times (60 s). It succeeds once two readings in a row are equal
    // and non-zero, so sizes 0, 4096, 8192, 8192 return true on the fourth reading. A missing file
    // reads as 0 and never counts.
    for (int i = 0; i < 300; ++i) {
        const qint64 size = QFileInfo(OutputFile(queue)).size();
        if (size > 0 && size == lastSize)
            return true;
        lastSize = size;
        QThread::msleep(200);
    }
    return false;
}

QString PrivateCups::Suppressions() const
{
    const QString file = dir_.filePath(QStringLiteral("lsan.supp"));
    // Written once per folder; later calls return the same path.
    if (!QFile::exists(file))
        WriteFile(file, QStringLiteral("leak:libcups\nleak:libfontconfig\nleak:libicu\nleak:libdbus\n"));
    return file;
}

void PrivateCups::WriteFile(const QString& path, const QString& text)
{
    QFile file(path);
    // Overwrites an existing file; a file that cannot be opened is left as it is, without any
    // report.
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}
