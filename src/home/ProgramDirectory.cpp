/*
 * Decides which folder holds the serial number file, the export folder and the help page, and
 * builds paths inside it. Choose tries the candidates in a fixed order, then separately records
 * where an installed copy's help page would be, so HelpPage can fall back to it. ForThisProcess
 * fills the candidates from the option, the environment and the executable's folder. The
 * constructor makes every path absolute and cleaned, which File relies on.
 */
#include "ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef VENNORY_INSTALLED_HELP
// The standard install folders: bin/ beside share/.
#define VENNORY_INSTALLED_HELP "../share/vennory/Help/Help.htm"
#endif

ProgramDirectory ProgramDirectory::Choose(const Candidates& candidates, bool (*isWritable)(const QString& folder))
{
    ProgramDirectory chosen = [&] {
        if (!candidates.homeOption.isEmpty())
            return ProgramDirectory(candidates.homeOption);
        if (!candidates.homeVariable.isEmpty())
            return ProgramDirectory(candidates.homeVariable);
        // A system folder is passed over even when writable, as it is to the superuser; isWritable
        // is the caller's test, FolderIsWritable by default.
        if (!candidates.executableFolder.isEmpty() && !IsSystemFolder(candidates.executableFolder)
            && isWritable(candidates.executableFolder))
            return ProgramDirectory(candidates.executableFolder);
        // A failure here shows later as a file that cannot be written, which the window
        // and the command line already report.
        QDir().mkpath(candidates.perUserFolder);
        return ProgramDirectory(candidates.perUserFolder);
    }();
    // Set after the choice, so a folder named by --home or VENNORY_HOME gets the fallback too; an
    // empty executable folder leaves installedHelpPage_ empty, which HelpPage takes as no
    // installed copy.
    if (!candidates.executableFolder.isEmpty())
        chosen.installedHelpPage_ = InstalledHelpPage(candidates.executableFolder);
    return chosen;
}

ProgramDirectory ProgramDirectory::ForThisProcess(const QString& homeOption)
{
    return Choose({homeOption, qEnvironmentVariable(kHomeVariable), QCoreApplication::applicationDirPath(),
                   PerUserFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath())});
}

QString ProgramDirectory::PerUserFolder(const QString& xdgDataHome, const QString& userHome)
{
    // Example: a relative xdgDataHome "data" with userHome "/home/op" gives
    // "/home/op/.local/share/vennory".
    const QString dataHome = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                                 ? xdgDataHome
                                 : userHome + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/vennory"));
}

QString ProgramDirectory::InstalledHelpPage(const QString& executableFolder)
{
    // With the default relative path, "/usr/bin" gives "/usr/bin/../share/vennory/Help/Help.htm",
    // which cleanPath turns into "/usr/share/vennory/Help/Help.htm".
    return QDir::cleanPath(QFileInfo(executableFolder).absoluteFilePath() + u'/'
                           + QStringLiteral(VENNORY_INSTALLED_HELP));
}

bool ProgramDirectory::FolderIsWritable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool ProgramDirectory::IsSystemFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (const char* top : {"/usr", "/opt", "/bin", "/sbin"}) {
        const QLatin1String prefix(top);
        // Requiring '/' after the prefix keeps "/optical" from counting as "/opt"; at() stays in
        // range because a path that starts with the prefix and is not equal to it is longer.
        if (path == prefix || (path.startsWith(prefix) && path.at(prefix.size()) == u'/'))
            return true;
    }
    return false;
}

// An empty path means the current folder; "/a/b/../c/" becomes "/a/c".
ProgramDirectory::ProgramDirectory(const QString& path)
    : path_(QDir::cleanPath(QFileInfo(path.isEmpty() ? QStringLiteral(".") : path).absoluteFilePath()))
{}

bool ProgramDirectory::Exists() const { return QFileInfo(path_).isDir(); }

QString ProgramDirectory::File(const QString& name) const
{
    // The root folder already ends with the separator.
    return path_.endsWith(u'/') ? path_ + name : path_ + u'/' + name;
}

QString ProgramDirectory::HelpPage() const
{
    const QString own = File(QStringLiteral("Help/Help.htm"));
    // The installed page is answered only when this folder has no page of its own and the
    // installed file exists.
    if (QFileInfo(own).isFile() || installedHelpPage_.isEmpty() || !QFileInfo(installedHelpPage_).isFile())
        return own;
    return installedHelpPage_;
}
