/*
 * Keeps the stock choice in the [stock] section of the settings file: the product name trimmed,
 * the start position from 1 to kHighestStart, and the outlines flag. Load turns an unreadable or
 * out-of-range start into 1; Store refuses one before anything is written.
 */
#include "StockChoice.h"

#include "SettingsGroup.h"

#include <QSettings>

namespace {

constexpr char kProduct[] = "stock/product";
constexpr char kStart[] = "stock/start";
constexpr char kOutlines[] = "stock/outlines";
// Far beyond the labels of any sheet the library describes; a start past a product's own
// count is refused where the product is known.
constexpr int kHighestStart = 100000;

} // namespace

StockChoiceStore::StockChoiceStore(QString file) : file_(std::move(file)) {}

StockChoice StockChoiceStore::Load() const
{
    const QSettings settings(file_, QSettings::IniFormat);
    StockChoice choice;
    choice.product = settings.value(QLatin1String(kProduct)).toString().trimmed();
    bool ok = false;
    const int start = settings.value(QLatin1String(kStart)).toString().toInt(&ok);
    // toInt fails on empty text, so a missing key also gives 1, as do "0" and "200000".
    choice.start = ok && start >= 1 && start <= kHighestStart ? start : 1;
    choice.outlines = ReadFlag(settings, kOutlines);
    return choice;
}

bool StockChoiceStore::Store(const StockChoice& choice)
{
    error_.clear();
    if (choice.start < 1 || choice.start > kHighestStart) {
        error_ = QStringLiteral("the start is out of range");
        return false;
    }
    // The defaults are no product, start 1 and no outlines, which is the table; they are stored as
    // no section.
    if (choice == StockChoice())
        return WriteSettingsGroup(file_, QStringLiteral("stock"), {}, error_);
    return WriteSettingsGroup(
        file_, QStringLiteral("stock"),
        [&](QSettings& settings) {
            settings.setValue(QLatin1String(kProduct), choice.product);
            settings.setValue(QLatin1String(kStart), choice.start);
            settings.setValue(QLatin1String(kOutlines), choice.outlines);
        },
        error_);
}
