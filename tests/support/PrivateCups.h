#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private CUPS server for one test program: its own configuration, spool and logs in
// a temporary folder, reached through a unix socket named by CUPS_SERVER, with a
// Generic-PDF queue "pdfq" that writes into a file. Started and stopped by the test; it
// needs root (cupsd will not run its filters otherwise), so Start() says why it could
// not and the test skips.
class PrivateCups {
public:
    PrivateCups() = default;
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;
    ~PrivateCups();

    bool Start(QString& why);

    // Another Generic-PDF queue, writing into OutputFile(name) unless a device URI is
    // given; lpadminArguments come last, so they may replace the driver (-P file.ppd).
    bool AddQueue(const QString& name, QString& why, const QString& deviceUri = QString(),
                  const QStringList& lpadminArguments = {});

    // A Generic-PDF queue whose last filter fails, saying `complaint` as a filter says
    // an error: its jobs stop with that message.
    bool AddFailingQueue(const QString& name, QString& why, const QString& complaint);

    QString Folder() const { return dir_.path(); }
    QString Socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    QString OutputFile(const QString& queue = QStringLiteral("pdfq")) const
    {
        return dir_.filePath(QStringLiteral("out/%1.prn").arg(queue));
    }
    QString ErrorLog() const { return dir_.filePath(QStringLiteral("log/error_log")); }

    // For programs started against this server: CUPS_SERVER set, no display.
    QProcessEnvironment Environment() const;

    // Runs a CUPS tool (lpadmin, cupsreject, lpstat ...) against this server; returns
    // what it printed.
    QString Tool(const QString& program, const QStringList& arguments, int* exitCode = nullptr) const;

    // The file a queue writes, once its size stops changing.
    bool WaitForOutput(const QString& queue = QStringLiteral("pdfq")) const;

    static void WriteFile(const QString& path, const QString& text);

private:
    QString Suppressions() const;

    QTemporaryDir dir_;
    QProcess daemon_;
};
