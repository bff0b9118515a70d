#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (message-box buttons, the file and print dialogs) in the window's
// language, Simplified Chinese, from the translations Qt installs. Returns the installed
// translator, owned by the application, or nullptr when Qt's translation is missing: the
// dialogs then speak English and everything else works.
QTranslator* InstallQtTranslation(QCoreApplication& application);
