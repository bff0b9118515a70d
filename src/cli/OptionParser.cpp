/*
 * Matches command-line words against an option table and keeps what it finds in ParsedOptions.
 * ParsedOptions is a short list of option addresses with their texts, where a later value replaces
 * an earlier one. ParseOptions only sorts words into options, values and texts, and refuses
 * unknown spellings, switch values and missing values. CheckOptionValues then runs over the same
 * table and applies each option's own rules: integer form, bounds and non-empty values. Options
 * are compared by address, so a value is found only through the same constant object the table
 * lists.
 */
#include "OptionParser.h"

#include <QRegularExpression>

namespace {

bool IsSpelledAs(const CliOption& option, const QString& spelling)
{
    // Exact, case-sensitive comparison; an option without an alias matches its one spelling only.
    return spelling == QLatin1String(option.spelling) || (option.alias && spelling == QLatin1String(option.alias));
}

// "-" alone is a text; so is anything after "--".
bool LooksLikeOption(const QString& argument) { return argument.size() > 1 && argument.startsWith(u'-'); }

// Help is asked for by its exact spellings only: "--help=x" is an unknown option.
const CliOption* FindOption(std::span<const OptionRow> table, const QString& spelling)
{
    // The help option is skipped even where a table lists it, so help is understood only by the
    // exact test in ParseOptions, and "--help=x" ends as an unknown option.
    for (const OptionRow& row : table)
        if (row.option != &kHelpOption && IsSpelledAs(*row.option, spelling))
            return row.option;
    return nullptr;
}

bool IsInteger(const QString& text)
{
    // The whole text must be one optional sign and digits: "+5" and "-0" pass, while "", " 5" and
    // "5x" fail. Length is not limited here.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    return integer.match(text).hasMatch();
}

} // namespace

void ParsedOptions::Set(const CliOption& option, const QString& value)
{
    // A repeated option overwrites its first entry in place, so "--ratio 2 --ratio 3" keeps "3" in
    // the first option's position.
    for (auto& [known, text] : values_)
        if (known == &option) {
            text = value;
            return;
        }
    values_.emplace_back(&option, value);
}

const QString* ParsedOptions::Find(const CliOption& option) const
{
    for (const auto& [known, text] : values_)
        if (known == &option)
            return &text;
    return nullptr;
}

std::optional<QString> ParsedOptions::Text(const CliOption& option) const
{
    if (const QString* text = Find(option))
        return *text;
    return std::nullopt;
}

std::optional<ParsedOptions> ParseOptions(const QStringList& arguments, std::span<const OptionRow> table,
                                          ParseMode mode, QString& error)
{
    const bool program = mode == ParseMode::Program;
    ParsedOptions result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // In Program mode the first text ends the parse, and it and every later word, options too,
        // become positionals. In Command mode texts and options mix, and after "--" every word is
        // a text, "--help" included.
        if (optionsEnded || !LooksLikeOption(argument)) {
            if (program) {
                result.positionals = arguments.mid(i);
                break;
            }
            result.positionals.append(argument);
            continue;
        }
        if (!program && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // Help is recognized before the table is searched, so every command answers it whatever
        // its table holds.
        if (IsSpelledAs(kHelpOption, argument)) {
            result.help = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // Only a long spelling splits at '=': "--ratio=2.5" gives "--ratio" and "2.5", while
        // "-o=x" is looked up whole and is unknown.
        const QString spelling = argument.startsWith(u"--") && equals > 0 ? argument.left(equals) : argument;
        const CliOption* option = FindOption(table, spelling);
        if (!option) {
            error = program
                        ? QStringLiteral("unknown option %1").arg(argument)
                        : QStringLiteral("unknown option %1 (put -- before a text that starts with -)").arg(argument);
            return std::nullopt;
        }
        QString value;
        if (!option->TakesValue()) {
            // A switch written with "=value" is refused instead of ignored.
            if (spelling != argument) {
                error = QStringLiteral("%1 takes no value").arg(spelling);
                return std::nullopt;
            }
        } else if (spelling != argument) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next word is taken as the value even when it starts with '-': "-o -x" sets -o to
            // "-x".
            value = arguments[++i];
        } else {
            // Before the command, a missing value reads as an empty one.
            error = program && option->emptyMessage ? QString::fromUtf8(option->emptyMessage)
                                                    : QStringLiteral("%1 needs a value").arg(argument);
            return std::nullopt;
        }
        result.Set(*option, value);
    }
    return result;
}

bool CheckOptionValues(const ParsedOptions& parsed, std::span<const OptionRow> table, QString& error)
{
    for (const OptionRow& row : table) {
        const CliOption& option = *row.option;
        if (!option.TakesValue() || !parsed.Has(option))
            continue;
        const QString value = *parsed.Text(option);
        // Checks run in table order and stop at the first failure, so the error reported follows
        // the table, not the order on the command line.
        if (option.kind == CliOption::Kind::Integer && !IsInteger(value)) {
            error = QStringLiteral("%1 needs an integer, not '%2'").arg(QString::fromLatin1(option.spelling), value);
            return false;
        }
        if (option.kind == CliOption::Kind::Integer && option.bounded) {
            bool fits = false;
            // toLongLong fails on numbers too large for qlonglong, which counts as out of range;
            // with bounds 1..99, "0", "100" and a 30-digit number are all refused.
            const qlonglong number = value.toLongLong(&fits);
            if (!fits || number < option.minimum || number > option.maximum) {
                error = QStringLiteral("%1 needs an integer from %2 to %3, not '%4'")
                            .arg(QString::fromLatin1(option.spelling))
                            .arg(option.minimum)
                            .arg(option.maximum)
                            .arg(value);
                return false;
            }
        }
        // Integer options carry no empty message, and an empty integer text has already failed
        // IsInteger, so this check comes into play for text options.
        if (option.emptyMessage && value.isEmpty()) {
            error = QString::fromUtf8(option.emptyMessage);
            return false;
        }
    }
    return true;
}
