#pragma once
#include <QDialog>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QStackedWidget;
class SettingsPage;

// The modal window "设置": the names of its pages in a list on the left, the chosen page on
// the right, 确定 and 取消 below. 确定 stores every page and closes the window once all
// are stored; 取消, Esc and the close box store nothing.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Takes the pages in the order of the list and loads each; the first one shows.
    SettingsWindow(std::vector<std::unique_ptr<SettingsPage>> pages, QWidget* parent = nullptr);

    int pageCount() const { return int(pages_.size()); }
    SettingsPage* page(int index) const;
    SettingsPage* currentPage() const;
    void ShowPage(int index);

    QListWidget* pageList() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // 确定: every page checked, then every page stored; the window closes only when all of
    // them are.
    void accept() override;

private:
    std::vector<SettingsPage*> pages_;
    QListWidget* list_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
