#pragma once
#include <QString>

class QWidget;

// The message boxes of the preview and its dialogs, behind an interface so that tests
// answer them instead of a person.
class IPreviewPrompts {
public:
    virtual ~IPreviewPrompts() = default;
    // A modal box with an exclamation mark and OK only.
    virtual void Warn(QWidget* parent, const QString& text) = 0;
};

// Message boxes on screen.
class QtPreviewPrompts : public IPreviewPrompts {
public:
    void Warn(QWidget* parent, const QString& text) override;
    static QtPreviewPrompts& Instance();
};

// The dialogs' refusals.
namespace PreviewTexts {
inline QString NotAnInteger() { return QStringLiteral("请输入一个整数。"); }
inline QString PageOutOfRange() { return QStringLiteral("请输入 1 到 9999 之间的页号。"); }
} // namespace PreviewTexts
