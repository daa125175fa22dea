#pragma once
// A declared-options command-line parser: "--name", "--name value" or "--name=value", plus at
// most one subcommand word. Parsing stops at the first problem and names it in one line.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CommandLine {
public:
    enum class ValueKind : int32_t {
        None,                // a switch: present or not
        String,              // any non-empty text
        NonNegativeInteger,  // 0 … 2^63-1
        UInt32,              // 0 … 2^32-1
    };

    struct Option {
        std::string name;  // without the leading "--"
        ValueKind kind = ValueKind::None;
        std::string valueName;  // shown in the help ("N", "DIR"); ignored for a switch
        std::string help;
    };

    struct Command {
        std::string name;
        std::string help;
    };

    // What a successful parse found. Asking for an option that was never declared, or for a
    // number from a text option, is a programmer's mistake and asserts.
    class Values {
    public:
        bool Has(std::string_view name) const;
        std::string Text(std::string_view name, std::string_view fallback = "") const;
        uint64_t Number(std::string_view name, uint64_t fallback = 0) const;
        const std::string& CommandName() const { return _command; }  // empty when none was given

    private:
        friend class CommandLine;
        ValueKind Declared(std::string_view name) const;

        std::map<std::string, ValueKind, std::less<>> _declared;  // every declared option
        std::map<std::string, std::string, std::less<>> _text;    // every option given, as written
        std::map<std::string, uint64_t, std::less<>> _numbers;    // the numeric ones, parsed
        std::string _command;
    };

    struct Result {
        Values values;
        std::string error;  // one line, empty on success
        bool Ok() const { return error.empty(); }
    };

    // program and summary open the help text.
    CommandLine(std::string program, std::string summary);

    // Declaring a name twice asserts.
    CommandLine& AddOption(Option option);
    CommandLine& AddCommand(Command command);

    // args excludes the program name. A later repeat of an option replaces the earlier value.
    Result Parse(std::span<const std::string> args) const;
    Result Parse(int argc, const char* const* argv) const;  // skips argv[0]

    std::string Help() const;

private:
    const Option* FindOption(std::string_view name) const;
    bool HasCommand(std::string_view name) const;
    static std::string CheckValue(const Option& option, const std::string& text, uint64_t& number);

    std::string _program;
    std::string _summary;
    std::vector<Option> _options;
    std::vector<Command> _commands;
};
