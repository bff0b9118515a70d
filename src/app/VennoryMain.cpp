#include "VennoryMain.h"

#include "cli/CommandLine.h"
#include "fileio/ReplacingFile.h"
#include "gdi/FontSubstitution.h"
#include "print/qt/QtNamedPrinters.h"
#include "window/WindowStart.h"

#include <QGuiApplication>
#include <iostream>

namespace {

// A command's stderr carries its own messages, one line each. Qt's start-up chatter
// (a missing runtime folder and the like) would drown them; only its errors get through.
void KeepQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "vennory: " << message.toStdString() << '\n';
}

} // namespace

int VennoryMain(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));

    QtNamedPrinters printers;
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (parsed.line && !parsed.line->help && !parsed.line->version && parsed.line->command.isEmpty())
        return RunWindow(argv[0], parsed.line->homeOption, parsed.line->openFile, std::cerr);
    if (!parsed.line || parsed.line->help || parsed.line->version)
        return RunCommandLine(arguments, std::cout, std::cerr, printers);

    // Commands draw labels with real fonts but never show anything: the offscreen platform
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtErrorsOnly);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    // Ctrl-C or a kill in the middle of a write must not leave a partial file behind.
    RemoveTemporaryFilesOnInterrupt();
    InstallFontSubstitutions();
    return RunCommandLine(arguments, std::cout, std::cerr, printers);
}
