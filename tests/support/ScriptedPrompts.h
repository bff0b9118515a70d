#pragma once
#include "window/widgets/UiPrompts.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

// Answers the program's questions from a script and records every question, so that tests
// can check what the operator would have seen. An unscripted question gets the cautious
// answer: OK, No, or a cancelled file dialog.
class ScriptedPrompts : public IUiPrompts {
public:
    struct Message {
        QString caption;
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
    };
    struct FileQuestion {
        bool save;
        FileDialogRequest request;
    };

    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> fileAnswers;

    std::vector<Message> messages;
    std::vector<FileQuestion> fileQuestions;

    MessageAnswer ShowMessage(const QString& caption, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override
    {
        messages.push_back({caption, text, icon, buttons});
        if (messageAnswers.empty())
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override
    {
        return AskFile(false, request);
    }
    std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override { return AskFile(true, request); }

private:
    std::optional<QString> AskFile(bool save, const FileDialogRequest& request)
    {
        fileQuestions.push_back({save, request});
        if (fileAnswers.empty())
            return std::nullopt;
        std::optional<QString> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

// Records the folders the program asked to open instead of starting a file manager.
class RecordingShellOpener : public IShellOpener {
public:
    QStringList opened;
    bool OpenFolder(const QString& path) override
    {
        opened.append(path);
        return true;
    }
};
