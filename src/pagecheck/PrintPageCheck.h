#pragma once
#include "gdi/RecordingDeviceContext.h"
#include "print/PageCheck.h"

#include <QHash>
#include <deque>
#include <future>
#include <mutex>

class PrinterDevice;

// The check before printing: each recorded page drawn again at the printer's resolution (a
// PDF file's at 300 dpi), every symbol on it decoded, and each label's place required to
// hold exactly one symbol saying the label's text. Pages are checked on the other core
// while the job draws the next; the first page that fails names its labels in the
// operator's message "打印前校验失败: 第 N 页 …".
class PrintPageCheck : public PageCheck {
public:
    explicit PrintPageCheck(int dpi) : dpi_(dpi) {}
    ~PrintPageCheck() override;

    // The resolution a printer's pages are checked at.
    static int DpiFor(const PrinterDevice& printer);

    void CheckPage(int page, const RecordingDeviceContext& recorded, std::vector<PageLabel> labels) override;
    std::optional<QString> Finish() override;

private:
    struct Verdict {
        int page = 0;
        std::optional<QString> problem;
    };
    Verdict Check(int page, const std::vector<RecordedOp>& ops, const DeviceCaps& caps,
                  const std::vector<PageLabel>& labels);
    // What a table cell's picture says, decoded once for every cell it fills.
    std::optional<QByteArray> PictureText(const QImage& picture);
    void Collect();

    int dpi_;
    std::deque<std::future<Verdict>> running_;
    std::optional<Verdict> failed_;
    std::mutex pictureTextsLock_;
    QHash<qint64, std::optional<QByteArray>> pictureTexts_;
};
