#pragma once
#include "CliOption.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// What a command line gave one table: the texts that are no options, the options found
// with their values, and whether help was asked for.
class ParsedOptions {
public:
    QStringList positionals;
    bool help = false;

    bool Has(const CliOption& option) const { return Find(option) != nullptr; }
    bool Value(const SwitchOption& option) const { return Has(option); }
    // nullopt: not given.
    std::optional<QString> Value(const TextOption& option) const { return Text(option); }
    // Checked by CheckOptionValues to be an integer, sign and digits only.
    std::optional<QString> Value(const IntegerOption& option) const { return Text(option); }

    // The text given to any option, for the parser and its checks.
    std::optional<QString> Text(const CliOption& option) const;
    void Set(const CliOption& option, const QString& value);

private:
    const QString* Find(const CliOption& option) const;

    std::vector<std::pair<const CliOption*, QString>> values_; // the last one given wins
};

enum class ParseMode {
    // The program's own options: they end at the first text, the command's name.
    Program,
    // A command's arguments: options and texts mixed; "--" ends the options, so that a text
    // may start with "-".
    Command,
};

// Reads arguments against a table. nullopt and a message for an unknown option, a switch
// given a value or an option without its value. -h and --help are understood everywhere.
std::optional<ParsedOptions> ParseOptions(const QStringList& arguments, std::span<const OptionRow> table,
                                          ParseMode mode, QString& error);

// The values' own rules, in table order: integers, and options that may not be empty.
// False and a message for the first value that breaks one.
bool CheckOptionValues(const ParsedOptions& parsed, std::span<const OptionRow> table, QString& error);
