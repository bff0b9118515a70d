#include "SettingsFile.h"

#include <QDir>

QString DefaultSettingsFile()
{
    // Read from the environment rather than QStandardPaths, whose test mode would move
    // the file out from under a test that sets the folder on purpose.
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/vennory/vennory.conf");
}
