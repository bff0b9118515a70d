#include "WindowStart.h"

#include "CommandController.h"
#include "MainWindow.h"
#include "QtTranslation.h"
#include "batch/LabelSession.h"
#include "gdi/FontSubstitution.h"
#include "home/ProgramDirectory.h"
#include "settings/LabelOptions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <ostream>

const char kNoDisplayMessage[] = "vennory: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                                 "see 'vennory --help' for the commands that need none, or run the window under "
                                 "xvfb-run: xvfb-run -a vennory";

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunWindow(char* programName, const QString& homeOption, const QString& openFile, std::ostream& err)
{
    // Named from where the program was started, before the program directory becomes the
    // current one.
    const QString file = openFile.isEmpty() ? QString() : QFileInfo(openFile).absoluteFilePath();
    if (!HasDisplay()) {
        err << kNoDisplayMessage << '\n';
        return 1;
    }
    // Our own options are parsed already. Qt gets no program name either: it would put it
    // in every window caption left empty, and the help window's caption is empty. The
    // executable's folder comes from the system, not from this name.
    (void)programName;
    char noName[] = "";
    int qtArgc = 1;
    char* qtArgv[] = {noName, nullptr};
    QApplication application(qtArgc, qtArgv);
    InstallFontSubstitutions();
    InstallQtTranslation(application);

    const ProgramDirectory home = ProgramDirectory::ForThisProcess(homeOption);
    if (!home.Exists()) {
        err << "vennory: the program folder " << home.path().toStdString() << " does not exist\n";
        return 1;
    }
    QDir::setCurrent(home.path());

    LabelSession session;
    session.SetLabelOptions(LabelOptionsStore().Load());
    MainWindow window(session, home);
    // Once the window is on screen, so that a message about the file has a window under it.
    if (!file.isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, file] { window.commands().OpenFile(file); }, Qt::QueuedConnection);
    window.show();
    return application.exec();
}
