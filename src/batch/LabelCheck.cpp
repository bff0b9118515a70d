#include "LabelCheck.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Enough for the operator to recognise the pattern; the rows are in the table.
constexpr int kFindingsInMessage = 5;

std::optional<LabelFinding> CheckOne(const DrawnLabel& label, const Code39ReadOptions& options)
{
    // A label is drawn with one symbol, so the first found is the one.
    const std::optional<FoundCode39> found = ReadOneCode39(label.picture, options);
    if (found && found->text == label.text)
        return std::nullopt;
    return LabelFinding{label.row, label.text, label.copies,
                        found ? std::optional<QByteArray>(found->text) : std::nullopt};
}

// The bars' text as the operator reads it: our labels carry only the 43 characters, but a
// reader may say anything, so bytes outside ASCII are shown as GBK like the label's own.
QString BarsText(const LabelFinding& finding) { return GbkToQString(*finding.bars); }

} // namespace

std::vector<LabelFinding> CheckLabels(const std::vector<DrawnLabel>& labels, const Code39ReadOptions& options)
{
    std::vector<std::optional<LabelFinding>> results(labels.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < labels.size(); i = next++)
            results[i] = CheckOne(labels[i], options);
    };
    // The pictures are independent and read-only here, so every core takes the next one.
    const unsigned helpers = labels.size() > 1 ? std::min<unsigned>(
                                 std::max(1u, std::thread::hardware_concurrency()) - 1, unsigned(labels.size() - 1))
                                               : 0;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();

    std::vector<LabelFinding> findings;
    for (std::optional<LabelFinding>& result : results)
        if (result)
            findings.push_back(std::move(*result));
    std::stable_sort(findings.begin(), findings.end(),
                     [](const LabelFinding& a, const LabelFinding& b) { return a.row < b.row; });
    return findings;
}

int64_t FindingLabelCount(const std::vector<LabelFinding>& findings)
{
    int64_t labels = 0;
    for (const LabelFinding& finding : findings)
        labels += finding.copies;
    return labels;
}

QString LabelFindingsMessage(const std::vector<LabelFinding>& findings)
{
    if (findings.empty())
        return {};
    QStringList parts;
    for (size_t i = 0; i < findings.size() && i < size_t(kFindingsInMessage); ++i) {
        const LabelFinding& finding = findings[i];
        parts << QStringLiteral("第 %1 行 %2 → %3")
                     .arg(finding.row)
                     .arg(GbkToQString(finding.text), finding.bars ? BarsText(finding) : QStringLiteral("无法识读"));
    }
    QString message = QStringLiteral("%1 张标签的条码与文字不符: ").arg(FindingLabelCount(findings))
                      + parts.join(u"; ");
    if (findings.size() > size_t(kFindingsInMessage))
        message += QStringLiteral("; …");
    return message;
}

QString LabelFindingLine(const LabelFinding& finding)
{
    const QString text = QStringLiteral("\"%1\"").arg(GbkToQString(finding.text));
    QString line = QStringLiteral("vennory: label check: row %1: %2 ").arg(finding.row).arg(text);
    line += finding.bars ? QStringLiteral("reads as \"%1\"").arg(BarsText(finding)) : QStringLiteral("is unreadable");
    if (finding.copies > 1)
        line += QStringLiteral(" (%1 labels)").arg(finding.copies);
    return line;
}
