#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>

class QScrollBar;
class QTextBrowser;

// The help window: a plain window whose whole area is the viewer "超文本浏览框" showing
// the help page beside the program. The viewer is larger than the window on every side,
// so that its frame stays out of sight; its scroll bar would be out of sight too, so the
// window shows one of its own at its right edge that moves with the viewer, and the page
// is laid out in the part of the viewer that shows.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 831;
    static constexpr int kHeight = 615;
    static constexpr QPoint kDesignedPosition{50, 50};

    // pagePath: the help page file. A missing page shows a short page that says so.
    explicit HelpWindow(const QString& pagePath, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
};

// The page shown in place of a help page that cannot be read.
QString HelpPageNotFoundHtml(const QString& pagePath);
