#pragma once
#include <QString>

// The operator's settings file: vennory/vennory.conf under $XDG_CONFIG_HOME, or under
// ~/.config when that is not set (an INI file, written through QSettings).
QString DefaultSettingsFile();
