#pragma once
#include <QString>
#include <optional>

// Every question the program puts to the operator goes through these interfaces, so that
// tests answer them instead of a person.

enum class MessageIcon { Exclamation, Question, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct FileDialogRequest {
    // Windows form: shown name and pattern separated by "|", pairs again by "|", e.g.
    // "条码数据(*.TMD)|*.TMD".
    QString filter;
    QString initialFolder;
    // Proposed file name; may be empty.
    QString proposedName;
};

class IUiPrompts {
public:
    virtual ~IUiPrompts() = default;

    // Modal to the application; returns the button chosen (closing the box counts as OK
    // or No).
    virtual MessageAnswer ShowMessage(const QString& caption, const QString& text, MessageIcon icon,
                                      MessageButtons buttons) = 0;

    // The chosen full path, or nothing when the operator cancels.
    virtual std::optional<QString> AskOpenFileName(const FileDialogRequest& request) = 0;
    // The save dialog neither asks before replacing a file nor requires it to exist.
    virtual std::optional<QString> AskSaveFileName(const FileDialogRequest& request) = 0;
};

// The desktop's file manager.
class IShellOpener {
public:
    virtual ~IShellOpener() = default;
    // Opens a folder for the operator to look at; false when that could not be done.
    virtual bool OpenFolder(const QString& path) = 0;
};
