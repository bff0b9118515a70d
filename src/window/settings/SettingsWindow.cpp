#include "SettingsWindow.h"

#include "SettingsPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPageListWidth = 110;
// Room for the page 打印机 with its explanation at the window's font; later pages share it.
constexpr QSize kMinimumSize(640, 380);

} // namespace

SettingsWindow::SettingsWindow(std::vector<std::unique_ptr<SettingsPage>> pages, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("设置"));
    setWindowTitle(QStringLiteral("设置"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("列表_设置页"));
    list_->setFixedWidth(kPageListWidth);
    // Taller rows than a page's own lists, so that the two lists side by side do not read
    // as one.
    list_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 5px 6px; }"));
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("设置页"));
    // The pages join the window before its buttons, so that Tab walks from the list through
    // the page to 确定 and 取消.
    for (std::unique_ptr<SettingsPage>& page : pages) {
        if (!page)
            continue;
        list_->addItem(page->title());
        pages_.push_back(page.get());
        stack_->addWidget(page.release());
    }
    connect(list_, &QListWidget::currentRowChanged, stack_, &QStackedWidget::setCurrentIndex);

    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("按钮_确定"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("按钮_取消"));
    connect(ok_, &QPushButton::clicked, this, &SettingsWindow::accept);
    connect(cancel_, &QPushButton::clicked, this, &SettingsWindow::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(list_);
    body->addWidget(stack_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setMinimumSize(kMinimumSize);

    for (SettingsPage* page : pages_)
        page->Load();
    if (!pages_.empty())
        ShowPage(0);
}

SettingsPage* SettingsWindow::page(int index) const
{
    return index >= 0 && index < pageCount() ? pages_[size_t(index)] : nullptr;
}

SettingsPage* SettingsWindow::currentPage() const { return page(stack_->currentIndex()); }

void SettingsWindow::ShowPage(int index)
{
    if (page(index))
        list_->setCurrentRow(index);
}

void SettingsWindow::accept()
{
    for (int i = 0; i < pageCount(); ++i) {
        if (!pages_[size_t(i)]->Check()) {
            ShowPage(i);
            return;
        }
    }
    for (int i = 0; i < pageCount(); ++i) {
        if (!pages_[size_t(i)]->Store()) {
            ShowPage(i);
            return;
        }
    }
    QDialog::accept();
}
