#pragma once
#include "text/GbkText.h"
#include "verify/Code39Reader.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One distinct picture of a label run: the data row it was drawn for, its text, and how
// many labels of the run show it (its copies share it).
struct DrawnLabel {
    int row = 0;
    GbkText text;
    int64_t copies = 0;
    QImage picture;
};

// A label whose bars do not read back as exactly its text.
struct LabelFinding {
    int row = 0;
    GbkText text;
    int64_t copies = 0;
    // What the bars say; nothing when no symbol could be read at all.
    std::optional<QByteArray> bars;
    friend bool operator==(const LabelFinding&, const LabelFinding&) = default;
};

// Reads every picture back once, on every core the machine has, and lists those whose
// bars do not read as their text, in row order.
std::vector<LabelFinding> CheckLabels(const std::vector<DrawnLabel>& labels, const Code39ReadOptions& options = {});

// The labels the findings stand for, copies counted.
int64_t FindingLabelCount(const std::vector<LabelFinding>& findings);

// The window's one message: "3 张标签的条码与文字不符: 第 2 行 ab-12 → -12; …", the first
// few findings only. Empty when there are none.
QString LabelFindingsMessage(const std::vector<LabelFinding>& findings);

// One finding as a line of the command line's report, without the line end:
// "vennory: label check: row 2: ab-12 reads as -12".
QString LabelFindingLine(const LabelFinding& finding);
