#include "ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ProgramDirectory ProgramDirectory::Choose(const QString& homeOption, const QString& homeVariable,
                                          const QString& executableFolder)
{
    if (!homeOption.isEmpty())
        return ProgramDirectory(homeOption);
    if (!homeVariable.isEmpty())
        return ProgramDirectory(homeVariable);
    return ProgramDirectory(executableFolder);
}

ProgramDirectory ProgramDirectory::ForThisProcess(const QString& homeOption)
{
    return Choose(homeOption, qEnvironmentVariable(kHomeVariable), QCoreApplication::applicationDirPath());
}

ProgramDirectory::ProgramDirectory(const QString& path)
    : path_(QDir::cleanPath(QFileInfo(path.isEmpty() ? QStringLiteral(".") : path).absoluteFilePath()))
{
}

bool ProgramDirectory::Exists() const { return QFileInfo(path_).isDir(); }

QString ProgramDirectory::File(const QString& name) const
{
    // The root folder already ends with the separator.
    return path_.endsWith(u'/') ? path_ + name : path_ + u'/' + name;
}
