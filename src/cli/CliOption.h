#pragma once

#include <array>
#include <cstddef>

// An option of the command line: how it is spelled and what it takes. Options are
// constant objects; a command's table lists them with their help, the parser finds them
// there, and a command reads their values through the same objects, never by spelling,
// so a misspelt name cannot give a silent empty value.
class CliOption {
public:
    enum class Kind { Switch, Text, Integer };

    const char* spelling;  // "--serial"; it names the option in messages
    const char* alias;     // a second spelling ("--output" beside "-o"), or nullptr
    const char* valueName; // "FILE" in the help; nullptr for a switch
    Kind kind;
    // The usage error for an empty value; nullptr: an empty value is a value.
    const char* emptyMessage;
    // An integer outside minimum..maximum is a usage error; only when bounded.
    bool bounded = false;
    int minimum = 0;
    int maximum = 0;

    bool TakesValue() const { return kind != Kind::Switch; }

protected:
    constexpr CliOption(Kind kind, const char* spelling, const char* alias, const char* valueName,
                        const char* emptyMessage)
        : spelling(spelling), alias(alias), valueName(valueName), kind(kind), emptyMessage(emptyMessage)
    {}
};

// Present or not.
class SwitchOption : public CliOption {
public:
    constexpr SwitchOption(const char* spelling, const char* alias = nullptr)
        : CliOption(Kind::Switch, spelling, alias, nullptr, nullptr)
    {}
};

// A text as given.
class TextOption : public CliOption {
public:
    constexpr TextOption(const char* spelling, const char* valueName, const char* emptyMessage = nullptr,
                         const char* alias = nullptr)
        : CliOption(Kind::Text, spelling, alias, valueName, emptyMessage)
    {}
};

// An integer, kept as the text it was given in: counts and sizes go on to the label session
// as the window's integer boxes hand them over, so that the same text gives the same
// answer (a refusal of a count that is too large, say) in both.
class IntegerOption : public CliOption {
public:
    constexpr IntegerOption(const char* spelling, const char* valueName)
        : CliOption(Kind::Integer, spelling, nullptr, valueName, nullptr)
    {}
    // Only minimum..maximum, where a window's editor allows no other value either.
    constexpr IntegerOption(const char* spelling, const char* valueName, int minimum, int maximum)
        : IntegerOption(spelling, valueName)
    {
        bounded = true;
        this->minimum = minimum;
        this->maximum = maximum;
    }
};

// One row of a command's option table: the option and its lines of help ('\n' between
// them). A row with an empty help is parsed but not listed.
struct OptionRow {
    const CliOption* option = nullptr;
    const char* help = "";
};

// -h and --help: every command answers them; the program's own table lists them.
inline constexpr SwitchOption kHelpOption{"-h", "--help"};
// --home DIR: the program folder; given before the command, or after it to the commands
// that list it. Read in one place, where the command line makes the program directory.
inline constexpr TextOption kHomeOption{"--home", "DIR", "--home needs a folder"};

// One table made of two, such as a command's own rows and the rows of every printing
// command.
template <std::size_t N, std::size_t M>
constexpr std::array<OptionRow, N + M> JoinOptionRows(const std::array<OptionRow, N>& first,
                                                      const std::array<OptionRow, M>& second)
{
    std::array<OptionRow, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i)
        rows[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        rows[N + i] = second[i];
    return rows;
}
