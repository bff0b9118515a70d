/*
 * Builds one run's label options: the stored ones first, then each option the command line gave
 * put over them, stopping at the first refused ratio or quiet zone.
 */
#include "LabelOptionRows.h"

std::optional<LabelOptions> ReadLabelOptions(const ParsedOptions& arguments, QString& error)
{
    LabelOptions options = LabelOptionsStore().Load();
    // The switches only ever set a setting to true; leaving one out keeps the stored value, so a
    // stored check character cannot be switched off here.
    if (arguments.Value(kCheckCharOption))
        options.checkCharacter = true;
    if (arguments.Value(kShowCheckCharOption))
        options.checkCharacter = options.showCheckCharacter = true;
    if (arguments.Value(kFullAsciiOption))
        options.fullAscii = true;
    // A refused text stops the whole read with nullopt and names the text as given, quotes
    // included.
    if (const std::optional<QString> ratio = arguments.Value(kRatioOption)) {
        const std::optional<BarRatio> parsed = ParseRatio(*ratio);
        if (!parsed) {
            error = QStringLiteral("--ratio takes 2, 2.5 or 3, not \"%1\"").arg(*ratio);
            return std::nullopt;
        }
        options.ratio = *parsed;
    }
    if (const std::optional<QString> quiet = arguments.Value(kQuietZoneOption)) {
        const std::optional<int> parsed = ParseQuietZone(*quiet);
        if (!parsed) {
            error = QStringLiteral("--quiet-zone takes 3 or 10, not \"%1\"").arg(*quiet);
            return std::nullopt;
        }
        options.quietZone = *parsed;
    }
    if (arguments.Value(kKeepWidthOption))
        options.keepWidth = true;
    return options;
}
