#pragma once
#include <QObject>
#include <QString>

class IUiPrompts;

// The window's file dialog "通用对话框": four settings and one call that shows it. After a
// confirmed call fileName() holds the chosen full path, and the next call, in either mode,
// proposes that name again.
class CommonFileDialog : public QObject {
    Q_OBJECT
public:
    enum class Mode { Open, Save };

    explicit CommonFileDialog(QObject* parent = nullptr) : QObject(parent) {}

    void SetMode(Mode mode) { mode_ = mode; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    void SetInitialFolder(const QString& folder) { initialFolder_ = folder; }

    Mode mode() const { return mode_; }
    const QString& filter() const { return filter_; }
    const QString& initialFolder() const { return initialFolder_; }
    const QString& fileName() const { return fileName_; }

    // True when the operator confirmed; a cancelled dialog leaves the file name unchanged.
    bool Show(IUiPrompts& prompts);

private:
    Mode mode_ = Mode::Open;
    QString filter_;
    QString initialFolder_;
    QString fileName_;
};
