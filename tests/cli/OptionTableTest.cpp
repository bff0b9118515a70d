/*
 * Tests the option tables that commands declare and the parser that reads them. The first test
 * walks every command from CliCommands, checking its help text and that each spelling of each
 * option parses. The second uses a small local table to show that values are looked up by option
 * object, that program mode stops at the first text, and what each refusal says. Parsing and value
 * checks are two steps: ParseOptions refuses unknown options and missing values, then
 * CheckOptionValues refuses values of the wrong form.
 */
#include "cli/CliHelp.h"
#include "cli/CommandLine.h"
#include "cli/OptionParser.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Captures what WriteCommandHelp writes for one command as a string.
std::string CommandHelp(const CliCommand& command)
{
    std::ostringstream out;
    WriteCommandHelp(out, command);
    return out.str();
}

// Every option a command accepts shows in its help: as a row of its own, or in its usage
// line when the row is not listed. And the parser accepts every spelling the table has.
TEST(OptionTable, EveryOptionOfACommandIsInItsHelpAndParses)
{
    for (const CliCommand* command : CliCommands()) {
        SCOPED_TRACE(command->name);
        const std::string help = CommandHelp(*command);
        for (const OptionRow& row : command->options) {
            const CliOption& option = *row.option;
            SCOPED_TRACE(option.spelling);
            // A row whose help text is empty is not listed, so its option must show in the
            // command's synopsis instead. Listed rows are searched with two leading spaces.
            if (*row.help)
                EXPECT_NE(help.find("  " + std::string(option.spelling)), std::string::npos) << help;
            else
                EXPECT_NE(std::string(command->synopsis).find(option.spelling), std::string::npos);
            // Both the spelling and the alias, when there is one, must parse.
            for (const char* spelling : {option.spelling, option.alias}) {
                if (!spelling)
                    continue;
                QStringList arguments{QString::fromLatin1(spelling)};
                // '7' suits integer options as well as text ones, so one value serves every option
                // that takes one.
                if (option.TakesValue())
                    arguments.append(QStringLiteral("7"));
                QString error;
                const std::optional<ParsedOptions> parsed = ParseOptions(arguments, command->options,
                                                                         ParseMode::Command, error);
                ASSERT_TRUE(parsed.has_value()) << error.toStdString();
                EXPECT_TRUE(parsed->Has(option));
                // The value must be taken by the option, not left behind as a positional text.
                EXPECT_TRUE(parsed->positionals.isEmpty());
            }
        }
    }
}

TEST(OptionTable, ValuesAreFoundByTheirOptionObject)
{
    static constexpr TextOption kName{"--name", "N"};
    static constexpr TextOption kOther{"--other", "O", "--other needs a value"};
    static constexpr IntegerOption kCount{"--count", "C"};
    static constexpr SwitchOption kQuiet{"--quiet", "-q"};
    static constexpr OptionRow kTable[] = {{&kName, "a"}, {&kOther, "b"}, {&kCount, "c"}, {&kQuiet, "d"}};

    QString error;
    std::optional<ParsedOptions> parsed = ParseOptions(
        {"one", "--name", "x", "--count=+3", "-q", "--name=y", "--", "--other", "-"}, kTable, ParseMode::Command,
        error);
    ASSERT_TRUE(parsed.has_value()) << error.toStdString();
    EXPECT_EQ(parsed->Value(kName), QString("y")) << "the last one given wins";
    EXPECT_EQ(parsed->Value(kCount), QString("+3"));
    EXPECT_TRUE(parsed->Value(kQuiet));
    EXPECT_FALSE(parsed->Value(kOther).has_value()) << "after --, options are texts";
    EXPECT_EQ(parsed->positionals, (QStringList{"one", "--other", "-"}));
    // --count=+3 passes the value check, so a leading plus sign is accepted in an integer.
    EXPECT_TRUE(CheckOptionValues(*parsed, kTable, error));

    // Before the command, the program's options end at the first text.
    parsed = ParseOptions({"--name", "x", "cmd", "--count", "x"}, kTable, ParseMode::Program, error);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->positionals, (QStringList{"cmd", "--count", "x"}));
    EXPECT_FALSE(parsed->Has(kCount));

    struct Refusal {
        QStringList arguments;
        bool parses;
        const char* message;
    };
    // The first three are refused by parsing itself. The last three parse and are then refused by
    // CheckOptionValues, where kOther's own message replaces the default one.
    const Refusal refusals[] = {
        {{"--bogus"}, false, "unknown option --bogus (put -- before a text that starts with -)"},
        {{"--quiet=1"}, false, "--quiet takes no value"},
        {{"--name"}, false, "--name needs a value"},
        {{"--count", "1.5"}, true, "--count needs an integer, not '1.5'"},
        {{"--count="}, true, "--count needs an integer, not ''"},
        {{"--other="}, true, "--other needs a value"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(' ').toStdString());
        // Cleared so that each message compared comes from this case alone.
        error.clear();
        parsed = ParseOptions(refusal.arguments, kTable, ParseMode::Command, error);
        ASSERT_EQ(parsed.has_value(), refusal.parses);
        if (parsed)
            EXPECT_FALSE(CheckOptionValues(*parsed, kTable, error));
        EXPECT_EQ(error.toStdString(), refusal.message);
    }
}

} // namespace
