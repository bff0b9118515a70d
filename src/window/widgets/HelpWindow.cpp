#include "HelpWindow.h"

#include "text/GbkText.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Where the viewer sits in the window: beyond the client area on every side.
const QRect kBrowserGeometry(-15, -7, 880, 656);

// The part of the viewer that lies outside the window, left, top, right and bottom.
QMargins HiddenMargins()
{
    const QRect window(0, 0, HelpWindow::kWidth, HelpWindow::kHeight);
    const QRect& b = kBrowserGeometry;
    return QMargins(window.left() - b.left(), window.top() - b.top(), b.right() - window.right(),
                    b.bottom() - window.bottom());
}

class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    using QTextBrowser::setViewportMargins;

    // Pages that cannot be read get our own page instead of an empty viewer; pages
    // written for the old program are GBK without saying so, ours are UTF-8.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::HtmlResource || !name.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        const QString path = name.toLocalFile();
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return HelpPageNotFoundHtml(path);
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        return utf8.hasError() ? GbkToQString(bytes) : text;
    }
};

} // namespace

QString HelpPageNotFoundHtml(const QString& pagePath)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>找不到帮助页</title></head>"
                          "<body style=\"font-size: 14px;\"><h2>找不到帮助页</h2>"
                          "<p>帮助文件不存在或无法读取：</p><p><code>%1</code></p>"
                          "<p>请把随程序提供的 Help 文件夹放回程序所在的文件夹。</p></body></html>")
        .arg(pagePath.toHtmlEscaped());
}

HelpWindow::HelpWindow(const QString& pagePath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("帮助窗口"));
    // An empty caption. Qt shows the application's name in place of an empty title; the
    // window start-up gives Qt no program name, so the caption really stays empty.
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);
    // Its designed place on the screen; a dialog is otherwise centred over its parent.
    move(kDesignedPosition);
    setWindowModality(Qt::ApplicationModal);

    auto* browser = new HelpBrowser(this);
    browser_ = browser;
    browser->setObjectName(QStringLiteral("超文本浏览框"));
    browser->setGeometry(kBrowserGeometry);
    // Its frame lies outside the window anyway; without it the page starts at the
    // window's very edge.
    browser->setFrameShape(QFrame::NoFrame);
    // Text right at the window's edge is hard to read.
    browser->document()->setDocumentMargin(12);
    browser->setOpenExternalLinks(true);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The window's own scroll bar mirrors the viewer's, whose place is out of sight; the
    // page is laid out in the part of the viewer that shows.
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("超文本浏览框_滚动条"));
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(kWidth - barWidth, 0, barWidth, kHeight);
    QMargins margins = HiddenMargins();
    margins.setRight(margins.right() + barWidth);
    browser->setViewportMargins(margins);

    QScrollBar* inner = browser->verticalScrollBar();
    const auto follow = [this, inner] {
        scrollBar_->setRange(inner->minimum(), inner->maximum());
        scrollBar_->setPageStep(inner->pageStep());
        scrollBar_->setSingleStep(inner->singleStep());
        scrollBar_->setValue(inner->value());
        // Always in place, like a web browser's, and usable only when the page is longer
        // than the window.
        scrollBar_->setEnabled(inner->maximum() > inner->minimum());
    };
    // Queued: the viewer sets its page step just after its range.
    connect(inner, &QScrollBar::rangeChanged, this, follow, Qt::QueuedConnection);
    connect(inner, &QScrollBar::valueChanged, scrollBar_, &QScrollBar::setValue);
    connect(scrollBar_, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    follow();

    browser->setSource(QUrl::fromLocalFile(pagePath));
}
