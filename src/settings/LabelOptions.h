#pragma once
#include "SettingsFile.h"

#include <QString>
#include <optional>

// How wide a wide element of a Code 39 symbol is, in narrow elements.
enum class BarRatio { Two, TwoAndAHalf, Three };

// How every label's symbol is made and how serials count: the page 条码 of the 设置 window,
// and the command line's --check-char, --show-check-char, --full-ascii, --ratio,
// --quiet-zone and --keep-width for one run. Every member at its default makes the labels
// of earlier versions, byte for byte.
struct LabelOptions {
    // 校验位: the modulo-43 character after the data.
    bool checkCharacter = false;
    // 显示校验位: the caption shows it too (only with checkCharacter).
    bool showCheckCharacter = false;
    // 全ASCII: every ASCII character as the standard's Full ASCII pair ("+A" for "a").
    bool fullAscii = false;
    // 宽窄比.
    BarRatio ratio = BarRatio::Two;
    // 静区: quiet zone on each side, in modules (narrow elements); 3 or 10.
    int quietZone = 3;
    // 保留位数: a serial with leading zeros keeps its width as it counts.
    bool keepWidth = false;

    static constexpr int kNarrowQuietZone = 3;
    static constexpr int kStandardQuietZone = 10;

    friend bool operator==(const LabelOptions&, const LabelOptions&) = default;
};

// "2", "2.5", "3": the spellings of the command line, the settings file and the page.
QString RatioText(BarRatio ratio);
std::optional<BarRatio> ParseRatio(const QString& text);
// 3 or 10 from their digits; nullopt for anything else.
std::optional<int> ParseQuietZone(const QString& text);

// The label options in the settings file, section [label]. A missing or unreadable entry
// reads as its default.
class LabelOptionsStore {
public:
    explicit LabelOptionsStore(QString file = DefaultSettingsFile());

    LabelOptions Load() const;
    // False, with the reason in errorString, when the file could not be written; then
    // nothing was stored. The defaults remove the section.
    bool Store(const LabelOptions& options);
    QString errorString() const { return error_; }

private:
    QString file_;
    QString error_;
};
