/*
 * Options and commands are declared first, then Parse walks the arguments once from left to right
 * and fills a Values object, or stops with an error text. Each flag is looked up among the
 * declarations, its value is taken from after the equals sign or from the next argument, and
 * CheckValue tests it against the option's kind. Values keeps the declared names beside the given
 * ones, so a lookup can tell an option left out from one that does not exist. Help prints the same
 * declarations as aligned columns.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Plain decimal digits only: no sign, no spaces, no hex, so "-1" or "1e3" is refused rather
// than wrapped or truncated. False when text is not a number or exceeds max.
bool ParseWhole(std::string_view text, uint64_t max, uint64_t& out, bool& tooLarge) {
    tooLarge = false;
    if (text.empty()) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so value itself never overflows. With a max of 4294967295 and
        // value 429496729, a next digit 5 passes because 4294967290 / 10 is 429496729, while 6
        // gives 429496728 and is too large.
        if (value > (max - digit) / 10) tooLarge = true;
        if (!tooLarge) value = value * 10 + digit;
    }
    if (tooLarge) return false;
    // Written only on success, so the caller's number is untouched when the text is refused.
    out = value;
    return true;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// --- Values ---

CommandLine::ValueKind CommandLine::Values::Declared(std::string_view name) const {
    // Where asserts are compiled out, an undeclared name counts as None, and the lookups then
    // behave as if the option was not given.
    auto it = _declared.find(name);
    assert(it != _declared.end() && "asked for a command-line option that was never declared");
    return it == _declared.end() ? ValueKind::None : it->second;
}

bool CommandLine::Values::Has(std::string_view name) const {
    // Called only for its assert; the result is not needed.
    Declared(name);
    return _text.contains(name);
}

std::string CommandLine::Values::Text(std::string_view name, std::string_view fallback) const {
    Declared(name);
    auto it = _text.find(name);
    return it == _text.end() ? std::string(fallback) : it->second;
}

uint64_t CommandLine::Values::Number(std::string_view name, uint64_t fallback) const {
    // The kind is read only by the assert, hence maybe_unused for builds without asserts.
    [[maybe_unused]] const ValueKind kind = Declared(name);
    assert((kind == ValueKind::NonNegativeInteger || kind == ValueKind::UInt32) &&
           "asked for the number of a command-line option that takes no number");
    auto it = _numbers.find(name);
    return it == _numbers.end() ? fallback : it->second;
}

// --- declaring ---

CommandLine::CommandLine(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary)) {}

CommandLine& CommandLine::AddOption(Option option) {
    assert(!FindOption(option.name) && "command-line option declared twice");
    assert(!StartsWith(option.name, "-") && "declare command-line options without the leading --");
    _options.push_back(std::move(option));
    return *this;
}

CommandLine& CommandLine::AddCommand(Command command) {
    assert(!HasCommand(command.name) && "command declared twice");
    _commands.push_back(std::move(command));
    return *this;
}

// The pointer leads into the option vector, so a later AddOption may invalidate it.
const CommandLine::Option* CommandLine::FindOption(std::string_view name) const {
    for (const auto& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

bool CommandLine::HasCommand(std::string_view name) const {
    return std::any_of(_commands.begin(), _commands.end(), [&](const Command& c) { return c.name == name; });
}

// --- parsing ---

std::string CommandLine::CheckValue(const Option& option, const std::string& text, uint64_t& number) {
    const std::string flag = "--" + option.name;
    // Both "--name=" and a flag with nothing usable after it arrive here as empty text, so they
    // get the same message.
    if (text.empty()) return flag + " needs a value";
    uint64_t max = 0;
    switch (option.kind) {
        case ValueKind::NonNegativeInteger:
            // The limit is the signed maximum although the number is stored unsigned, so a caller
            // can convert it to int64_t without loss.
            max = std::numeric_limits<int64_t>::max();
            break;
        case ValueKind::UInt32:
            max = std::numeric_limits<uint32_t>::max();
            break;
        default:
            // Text options accept anything that is not empty, and number stays as the caller set
            // it.
            return {};
    }
    bool tooLarge = false;
    if (ParseWhole(text, max, number, tooLarge)) return {};
    if (tooLarge)
        return flag + " needs a whole number from 0 to " + std::to_string(max) + ", got " + Quoted(text);
    return flag + " needs a whole number, got " + Quoted(text);
}

CommandLine::Result CommandLine::Parse(std::span<const std::string> args) const {
    Result result;
    Values& values = result.values;
    // Copied before any argument is read, so the accessors know each declared option, given or
    // not.
    for (const auto& option : _options) values._declared[option.name] = option.kind;

    auto fail = [&result](std::string error) {
        result.error = std::move(error);
        // Drops whatever was parsed before the problem, so a failed result holds no partial
        // values. The declarations go too, so asking it for an option asserts.
        result.values = {};
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A bare "--" fails the size test and is refused as an unknown flag by the next branch,
        // while a lone "-" is treated as a plain word.
        if (StartsWith(arg, "--") && arg.size() > 2) {
            // Only the first equals sign splits: for "--port=80" it is at index 6, so the name is
            // the 4 characters from index 2, and "--a=b=c" gives a the value "b=c".
            const size_t equals = arg.find('=');
            const std::string name =
                arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const Option* option = FindOption(name);
            if (!option) return fail("unknown flag " + Quoted("--" + name) + "; try --help");

            if (option->kind == ValueKind::None) {
                if (equals != std::string::npos) return fail("--" + name + " takes no value");
                // The empty entry marks the switch as present, which is what Has looks for.
                values._text[name] = "";
                continue;
            }
            std::string text;
            if (equals != std::string::npos) {
                text = arg.substr(equals + 1);
            } else if (i + 1 < args.size() && !StartsWith(args[i + 1], "--")) {
                // A following flag is never taken as the value: "--save-dir --headless" is a
                // forgotten folder, not a folder named "--headless" (write --save-dir=--headless).
                text = args[++i];
            }
            // Only a double dash stops the next argument from being taken, so "--count -5" reads
            // "-5" as the value and CheckValue then refuses it for a numeric option.
            uint64_t number = 0;
            if (std::string error = CheckValue(*option, text, number); !error.empty()) return fail(error);
            values._text[name] = text;
            if (option->kind != ValueKind::String) values._numbers[name] = number;
        } else if (StartsWith(arg, "-") && arg.size() > 1) {
            return fail("unknown flag " + Quoted(arg) + "; try --help");
        } else if (_commands.empty()) {
            return fail("unexpected argument " + Quoted(arg) + "; try --help");
        } else if (!HasCommand(arg)) {
            return fail("unknown command " + Quoted(arg) + "; try --help");
        } else if (!values._command.empty()) {
            return fail("unexpected argument " + Quoted(arg) + " after command " + Quoted(values._command));
        } else {
            // Options may stand before or after the command, since this branch does not end the
            // loop.
            values._command = arg;
        }
    }
    return result;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) const {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

// --- help ---

std::string CommandLine::Help() const {
    std::vector<std::pair<std::string, std::string>> commandRows, optionRows;
    for (const auto& command : _commands) commandRows.emplace_back(command.name, command.help);
    for (const auto& option : _options) {
        std::string left = "--" + option.name;
        if (option.kind != ValueKind::None)
            left += " " + (option.valueName.empty() ? "VALUE" : option.valueName);
        optionRows.emplace_back(std::move(left), option.help);
    }
    // One width is shared by both lists, so the help texts line up across the sections.
    size_t width = 0;
    for (const auto* rows : {&commandRows, &optionRows})
        for (const auto& row : *rows) width = std::max(width, row.first.size());

    auto section = [width](std::string& out, const char* title, const auto& rows) {
        if (rows.empty()) return;
        out += "\n";
        out += title;
        out += ":\n";
        for (const auto& [left, help] : rows) {
            // Pads to the widest entry plus two spaces: with a width of 12, "--port N" has 8
            // characters and gets 6 spaces.
            out += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
        }
    };

    std::string out = "usage: " + _program + (_commands.empty() ? "" : " [command]") + " [options]\n";
    if (!_summary.empty()) out += _summary + "\n";
    section(out, "commands", commandRows);
    section(out, "options", optionRows);
    return out;
}
