#pragma once
#include <QString>
#include <iosfwd>

// True when Qt can open a window: an X11 or Wayland display, or a platform named
// explicitly through QT_QPA_PLATFORM.
bool HasDisplay();

// The line printed when there is none; Qt would abort instead.
extern const char kNoDisplayMessage[];

// Start-up of the window: creates the application object, makes the program directory the
// current directory, opens the main window (with openFile loaded as 打开 loads it, unless
// empty) and runs until it is closed. Returns the exit code; 1 without a display or
// without the program directory.
int RunWindow(char* programName, const QString& homeOption, const QString& openFile, std::ostream& err);
