/*
 * Parses JSON text and reads typed values out of it, recording each mismatch with its file and
 * JSON pointer instead of stopping. Parse checks the structure first and then builds the document.
 * A JsonReader is a cursor on one node; Member and Item make child cursors that write to the same
 * error list. The Try functions check a node and report, the As functions add a default, and the
 * getters by name hand a Try function to Required or Optional. Readers only point at the document
 * and the error list, so both must outlive them.
 */
#include "engine/assets/JsonReader.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <set>

// Sections: construction and parsing, describing values, navigation, own values, members, lists,
// a loader's own findings.

namespace {
// Static, so a reader may keep pointing at it. Missing members and items out of range are read as
// this null.
const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

// RFC 6901: "~" and "/" inside a member name are written "~0" and "~1".
std::string EscapePointerToken(std::string_view name) {
    std::string token;
    token.reserve(name.size());
    // Handles each source character once, so the '~' of an inserted "~1" is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (char c : name) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

// nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: <reason>";
// the position is computed from the byte offset instead, so keep only the reason.
std::string ParseErrorReason(std::string_view what) {
    // Skips to the first ": " after "parse error", which ends the position text. Text without
    // these marks is returned whole.
    const size_t start = what.find("parse error");
    if (start == std::string_view::npos) return std::string(what);
    const size_t colon = what.find(": ", start);
    if (colon == std::string_view::npos) return std::string(what);
    return std::string(what.substr(colon + 2));
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Returns -1 for anything but a hex digit; TryColour tests for that before it uses the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kColourExpectation =
    "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in [0, 1]";
}  // namespace

// --- Construction and parsing

JsonReader::JsonReader(const nlohmann::json& document, std::string file, AssetErrors& errors)
    : _node(&document), _file(std::move(file)), _errors(&errors) {}

// Keeps a pointer into the handle's document, not a copy of the handle, so the caller must hold a
// handle while reading.
JsonReader::JsonReader(const AssetHandle& asset, AssetErrors& errors)
    : JsonReader(asset.Json(), asset.File(), errors) {}

JsonReader::JsonReader(const nlohmann::json& node, std::string pointer, const JsonReader& parent)
    : _node(&node), _pointer(std::move(pointer)), _file(parent._file), _errors(parent._errors) {}

namespace {
// Finds members written twice in one object (the parser keeps only the last of them, so a
// designer's value would otherwise vanish without a word), and stops at a document nested too
// deep: printing or walking one recurses once a level and would run out of stack.
class StructureChecker {
public:
    // A handler for nlohmann's SAX parser, which calls the functions below in document order and
    // stops when one returns false. _frames is a stack with one frame per open array or object,
    // and its tokens spell the JSON pointer of the current place.
    StructureChecker(std::string_view file, AssetErrors& errors) : _file(file), _errors(errors) {}

    bool TooDeep() const { return _tooDeep; }

    // Scalars matter here only because they end an array item, so each one just goes to Value.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(nlohmann::json::number_integer_t) { return Value(); }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return Value(); }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(nlohmann::json::binary_t&) { return Value(); }
    bool start_object(size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        // A key arrives only inside an object, so there is a frame to look at.
        Frame& frame = _frames.back();
        if (!frame.keys.insert(name).second)
            _errors.AddError(
                _file, Path() + "/" + EscapePointerToken(name),
                "member \"" + name + "\" is written twice in this object; only the last one would count");
        // Set for repeated names too, so that errors deeper inside this member get the right path.
        frame.token = EscapePointerToken(name);
        return true;
    }
    // Stops without recording anything; the second pass in Parse meets the same syntax error and
    // reports it with its position.
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string token;  // the member or index being read
        size_t index = 0;
    };
    bool Open(bool object) {
        // The size counts the containers already open, so kMaxDepth levels are accepted and the
        // next one is refused.
        if (_frames.size() >= JsonReader::kMaxDepth) {
            _tooDeep = true;
            std::string path;
            // Unlike Path, this includes the innermost token, because that token names the
            // container about to be opened.
            for (const Frame& frame : _frames) path += "/" + frame.token;
            // The pointer is cut to 200 characters, as one this deep could fill a very long line.
            _errors.AddError(_file, path.substr(0, 200),
                             "nested deeper than " + std::to_string(JsonReader::kMaxDepth) +
                                 " arrays and objects; the file cannot be read");
            return false;
        }
        // An array starts at item "0"; an object has no token until its first key arrives.
        _frames.push_back(Frame{object, {}, object ? "" : "0", 0});
        return true;
    }
    bool Close() {
        // Pop first: the container that just ended is itself a value of the enclosing frame, whose
        // index may have to advance.
        _frames.pop_back();
        return Value();
    }
    bool Value() {  // a value just ended: the next array item has the next index
        if (!_frames.empty() && !_frames.back().object)
            _frames.back().token = std::to_string(++_frames.back().index);
        return true;
    }
    // Pointer of the innermost open container. Its own token is left out because key() appends the
    // new name itself; a repeated "id" in the second item of "slots" is reported at /slots/1/id.
    std::string Path() const {
        std::string path;
        // Written as i + 1 < size so that an empty stack does not wrap around below zero.
        for (size_t i = 0; i + 1 < _frames.size(); ++i) path += "/" + _frames[i].token;
        return path;
    }

    std::string _file;
    AssetErrors& _errors;
    std::vector<Frame> _frames;
    bool _tooDeep = false;
};
}  // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string_view file,
                                                AssetErrors& errors) {
    // The structure first: a document nested too deep is refused before anything walks it.
    StructureChecker checker(file, errors);
    // The result is ignored on purpose: only excessive depth ends the work here, and malformed
    // text is reported by the parse below. Members repeated before a syntax error are therefore
    // listed along with it.
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &checker);
    // The checker has already recorded the error line.
    if (checker.TooDeep()) return std::nullopt;
    try {
        // Succeeds even when the checker found repeated members, so a caller must look at
        // errors.Ok() as well as at the result, as AssetDatabase::ReadFile does.
        return nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& error) {
        const ParseProblem problem = DescribeParseError(text, error);
        // Lines count from 1, so a line of 0 means that the exception carried no position.
        if (problem.line > 0) {
            errors.AddParseError(file, problem.line, problem.column, problem.reason);
        } else {
            errors.AddFileError(file, "malformed JSON: " + problem.reason);
        }
    }
    return std::nullopt;
}

JsonReader::ParseProblem JsonReader::DescribeParseError(std::string_view text,
                                                        const nlohmann::json::exception& error) {
    ParseProblem problem;
    const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&error);
    if (!parseError) {
        // A number too large for a double ("1e400") is refused after it was read; nlohmann gives
        // no position for it, but its text says which number.
        problem.reason = ParseErrorReason(error.what());
        // This text has no "parse error" in it, so ParseErrorReason returned it whole; drop the
        // bracketed exception name at its front.
        if (const size_t bracket = problem.reason.find("] "); bracket != std::string::npos)
            problem.reason.erase(0, bracket + 2);
        return problem;
    }
    // `byte` is the 1-based offset of the last character read (size + 1 at the end of input).
    const size_t offending = std::min<size_t>(parseError->byte > 0 ? parseError->byte - 1 : 0, text.size());
    size_t lineStart = 0;
    problem.line = 1;
    for (size_t i = 0; i < offending; ++i) {
        if (text[i] == '\n') {
            ++problem.line;
            lineStart = i + 1;
        }
    }
    // Columns count bytes, so a non-ASCII character earlier in the line moves the number by more
    // than one.
    problem.column = offending - lineStart + 1;
    problem.reason = ParseErrorReason(error.what());
    return problem;
}

// --- Describing values

std::string JsonReader::Describe(const nlohmann::json& value) {
    // Measured in bytes, so the cut may split a UTF-8 character. The replace handler used below
    // then prints a substitute, where the default one would throw while an error is being
    // reported.
    constexpr size_t kLongestString = 40;
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case nlohmann::json::value_t::number_float:
            return ValueRange::FormatNumber(value.get<double>());
        case nlohmann::json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= kLongestString)
                return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            std::string shown = nlohmann::json(text.substr(0, kLongestString))
                                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            // Goes in before the closing quote, so a shortened string ends in ..." and stays
            // visibly quoted.
            shown.insert(shown.size() - 1, "...");
            return shown;
        }
        case nlohmann::json::value_t::array:
            if (value.empty()) return "an empty array";
            return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

std::string JsonReader::EnumExpectation(std::string_view typeName, bool acceptsValues) {
    // Picks the article by the first letter: "a TypeSound name or value", but "an" before a name
    // starting with A, E, I, O or U.
    const bool vowel =
        !typeName.empty() && std::string_view("AEIOUaeiou").find(typeName[0]) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(typeName) +
           (acceptsValues ? " name or value" : " name");
}

// --- Navigation

bool JsonReader::Has(std::string_view name) const {
    // A member written as null counts as absent here, whereas Lookup returns it as present.
    if (!_node->is_object()) return false;
    auto it = _node->find(name);
    return it != _node->end() && !it->is_null();
}

// Reports nothing itself. A missing member gives a reader on null that still carries the wanted
// pointer, so a later Try function says where the value should have been.
JsonReader JsonReader::Member(std::string_view name) const {
    if (_node->is_object()) {
        auto it = _node->find(name);
        if (it != _node->end()) return Child(*it, name);
    }
    return Child(NullJson(), name);
}

JsonReader JsonReader::Item(size_t index) const {
    // An index past the end, or a node that is no array, also gives a reader on null at the
    // pointer asked for.
    const bool inside = _node->is_array() && index < _node->size();
    return JsonReader(inside ? (*_node)[index] : NullJson(), _pointer + "/" + std::to_string(index), *this);
}

JsonReader JsonReader::Child(const nlohmann::json& node, std::string_view name) const {
    return JsonReader(node, _pointer + "/" + EscapePointerToken(name), *this);
}

// Finds a member for reading, or returns nullptr. An absent member is an error only when required;
// one written as null is found and returned.
const nlohmann::json* JsonReader::Lookup(std::string_view name, bool required) {
    if (!_node->is_object()) {
        // Reported once per reader, so a loader asking for ten members of a non-object adds one
        // line, not ten.
        if (!_reportedNotObject) Expected("an object");
        _reportedNotObject = true;
        return nullptr;
    }
    auto it = _node->find(name);
    if (it == _node->end()) {
        if (required) AddError("missing member " + Quoted(name));
        return nullptr;
    }
    // Turns the iterator into a plain pointer to the node inside the document.
    return &*it;
}

void JsonReader::Expected(std::string_view what) {
    AddError("expected " + std::string(what) + ", got " + Describe(*_node));
}

// --- This node's own value

std::optional<int64_t> JsonReader::IntegerOf(const nlohmann::json& value) {
    // nlohmann counts unsigned numbers as integers too, so they are excluded here and get their
    // own check against the signed limit.
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(number);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Whole floats count as integers: 3.0 reads as 3, while 3.5 is refused. The bound lies
        // below 2^63, about 9.22e18, so the cast cannot overflow.
        if (std::trunc(number) == number && std::fabs(number) < 9.0e18) return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

std::optional<std::string> JsonReader::TryString(TextRule rule) {
    if (_node->is_string()) {
        const auto& text = _node->get_ref<const std::string&>();
        // An empty string is refused only under NonEmpty; it then falls through to the same error
        // as a value of the wrong type.
        if (rule != TextRule::NonEmpty || !text.empty()) return text;
    }
    Expected(rule == TextRule::NonEmpty ? "a non-empty string" : "a string");
    return std::nullopt;
}

std::optional<bool> JsonReader::TryBool() {
    if (_node->is_boolean()) return _node->get<bool>();
    Expected("true or false");
    return std::nullopt;
}

std::optional<int32_t> JsonReader::TryInt(ValueRange range) {
    // Read as 64 bits first, so that 3000000000 is recognised as an integer out of range and not
    // wrapped into 32 bits.
    const auto number = IntegerOf(*_node);
    if (number && *number >= INT32_MIN && *number <= INT32_MAX &&
        range.Contains(static_cast<double>(*number)))
        return static_cast<int32_t>(*number);
    // A range given by the caller is named in the error. Without one, 3000000000 gets the 32-bit
    // limits, while 3.5 reads just "expected an integer".
    std::string bounds = range.Describe();
    // An integer too large to hold would otherwise read "expected an integer, got 3000000000".
    if (bounds.empty() && (number || _node->is_number_unsigned()))
        bounds = ValueRange::Between(INT32_MIN, INT32_MAX).Describe();
    Expected("an integer" + bounds);
    return std::nullopt;
}

std::optional<float> JsonReader::TryFloat(ValueRange range) {
    if (_node->is_number()) {
        const double number = _node->get<double>();
        // Tests the value after narrowing: 1e39 fits a double but not a float. The range is
        // checked on the double, before any rounding.
        if (std::isfinite(static_cast<float>(number)) && range.Contains(number))
            return static_cast<float>(number);
    }
    std::string bounds = range.Describe();
    // Without a range, a number can fail only by being too large for a float, so the float limits
    // are shown.
    if (bounds.empty() && _node->is_number()) bounds = ValueRange::Between(-FLT_MAX, FLT_MAX).Describe();
    Expected("a number" + bounds);
    return std::nullopt;
}

bool JsonReader::TryNumbers(size_t count, std::string_view what, ValueRange range,
                            std::array<float, 4>& out) {
    // A wrong type or length gives one error for the whole array. The count must not exceed 4, the
    // size of out.
    if (!_node->is_array() || _node->size() != count) {
        Expected(what);
        return false;
    }
    // Goes on after a bad item, so that each one is reported at its own pointer.
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        auto value = Item(i).TryFloat(range);
        ok = ok && value.has_value();
        // Only the first count entries are written; TryColour relies on this to keep its preset
        // alpha for a three-channel array.
        out[i] = value.value_or(0.f);
    }
    return ok;
}

std::optional<glm::vec2> JsonReader::TryVec2() {
    std::array<float, 4> v{};
    if (!TryNumbers(2, "an array of 2 numbers [x, y]", {}, v)) return std::nullopt;
    return glm::vec2(v[0], v[1]);
}

std::optional<glm::vec3> JsonReader::TryVec3() {
    std::array<float, 4> v{};
    if (!TryNumbers(3, "an array of 3 numbers [x, y, z]", {}, v)) return std::nullopt;
    return glm::vec3(v[0], v[1], v[2]);
}

std::optional<glm::quat> JsonReader::TryRotation() {
    std::array<float, 4> degrees{};
    // Reads three plain numbers and builds one quaternion: [0, 90, 0] is a quarter turn about y.
    if (!TryNumbers(3, "Euler angles in degrees [x, y, z]", {}, degrees)) return std::nullopt;
    // The world's convention: z first, then x, then y (yaw last), so q = qy * qx * qz.
    const glm::vec3 r = glm::radians(glm::vec3(degrees[0], degrees[1], degrees[2]));
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

std::optional<glm::vec4> JsonReader::TryColour() {
    if (_node->is_string()) {
        const auto& text = _node->get_ref<const std::string&>();
        // Seven characters are '#' and three digit pairs; nine add a pair for alpha.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            glm::vec4 colour(0.f, 0.f, 0.f, 1.f);
            bool ok = true;
            // Runs three times for 7 characters and four for 9, so alpha keeps its preset 1 in the
            // short form. "#FF8000" gives 1, 128/255 (about 0.502), 0 and 1.
            for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
                const int high = HexDigit(text[1 + i * 2]);
                const int low = HexDigit(text[2 + i * 2]);
                // A bad digit makes this channel's number meaningless, but ok stays false from
                // then on and the colour is dropped in favour of the error at the end.
                ok = ok && high >= 0 && low >= 0;
                colour[static_cast<glm::length_t>(i)] = static_cast<float>(high * 16 + low) / 255.f;
            }
            if (ok) return colour;
        }
    } else if (_node->is_array() && (_node->size() == 3 || _node->size() == 4)) {
        // Each channel reports its own range error, at its own pointer.
        std::array<float, 4> channels{0.f, 0.f, 0.f, 1.f};
        if (TryNumbers(_node->size(), kColourExpectation, ValueRange::Unit(), channels))
            return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
        // TryNumbers has already reported the bad channels; falling through would add a second
        // error for the whole value.
        return std::nullopt;
    }
    Expected(kColourExpectation);
    return std::nullopt;
}

// The As functions return a neutral value after the Try function has recorded the error, so a
// loader can carry on and find further problems. The value alone does not show a failure: 0 may
// also have been written in the file.
std::string JsonReader::AsString(TextRule rule) { return TryString(rule).value_or(std::string()); }
bool JsonReader::AsBool() { return TryBool().value_or(false); }
int32_t JsonReader::AsInt(ValueRange range) { return TryInt(range).value_or(0); }
float JsonReader::AsFloat(ValueRange range) { return TryFloat(range).value_or(0.f); }
glm::vec2 JsonReader::AsVec2() { return TryVec2().value_or(glm::vec2(0.f)); }
glm::vec3 JsonReader::AsVec3() { return TryVec3().value_or(glm::vec3(0.f)); }
// glm's quaternion constructor takes w first, so this is the identity rotation.
glm::quat JsonReader::AsRotation() { return TryRotation().value_or(glm::quat(1.f, 0.f, 0.f, 0.f)); }
// A failed colour has alpha 0 as well, unlike a short colour, which gets alpha 1.
glm::vec4 JsonReader::AsColour() { return TryColour().value_or(glm::vec4(0.f)); }

// --- Required and optional members

std::string JsonReader::String(std::string_view name, TextRule rule) {
    // The getters by name below each pair a default, the same one as in the matching As function,
    // with the Try function that checks the member.
    return Required<std::string>(name, {}, [&](JsonReader& v) { return v.TryString(rule); });
}
bool JsonReader::Bool(std::string_view name) {
    return Required<bool>(name, false, [](JsonReader& v) { return v.TryBool(); });
}
int32_t JsonReader::Int(std::string_view name, ValueRange range) {
    return Required<int32_t>(name, 0, [&](JsonReader& v) { return v.TryInt(range); });
}
float JsonReader::Float(std::string_view name, ValueRange range) {
    return Required<float>(name, 0.f, [&](JsonReader& v) { return v.TryFloat(range); });
}
glm::vec2 JsonReader::Vec2(std::string_view name) {
    return Required<glm::vec2>(name, glm::vec2(0.f), [](JsonReader& v) { return v.TryVec2(); });
}
glm::vec3 JsonReader::Vec3(std::string_view name) {
    return Required<glm::vec3>(name, glm::vec3(0.f), [](JsonReader& v) { return v.TryVec3(); });
}
glm::quat JsonReader::Rotation(std::string_view name) {
    return Required<glm::quat>(name, glm::quat(1.f, 0.f, 0.f, 0.f),
                               [](JsonReader& v) { return v.TryRotation(); });
}
glm::vec4 JsonReader::Colour(std::string_view name) {
    return Required<glm::vec4>(name, glm::vec4(0.f), [](JsonReader& v) { return v.TryColour(); });
}

// The Or getters use the same Try checks as the required ones, so a type, range or text rule
// applies alike; only the default comes from the caller.
std::string JsonReader::StringOr(std::string_view name, std::string fallback, TextRule rule) {
    return Optional<std::string>(name, std::move(fallback), [&](JsonReader& v) { return v.TryString(rule); });
}
bool JsonReader::BoolOr(std::string_view name, bool fallback) {
    return Optional<bool>(name, fallback, [](JsonReader& v) { return v.TryBool(); });
}
int32_t JsonReader::IntOr(std::string_view name, int32_t fallback, ValueRange range) {
    return Optional<int32_t>(name, fallback, [&](JsonReader& v) { return v.TryInt(range); });
}
float JsonReader::FloatOr(std::string_view name, float fallback, ValueRange range) {
    return Optional<float>(name, fallback, [&](JsonReader& v) { return v.TryFloat(range); });
}
glm::vec2 JsonReader::Vec2Or(std::string_view name, glm::vec2 fallback) {
    return Optional<glm::vec2>(name, fallback, [](JsonReader& v) { return v.TryVec2(); });
}
glm::vec3 JsonReader::Vec3Or(std::string_view name, glm::vec3 fallback) {
    return Optional<glm::vec3>(name, fallback, [](JsonReader& v) { return v.TryVec3(); });
}
glm::quat JsonReader::RotationOr(std::string_view name, glm::quat fallback) {
    return Optional<glm::quat>(name, fallback, [](JsonReader& v) { return v.TryRotation(); });
}
glm::vec4 JsonReader::ColourOr(std::string_view name, glm::vec4 fallback) {
    return Optional<glm::vec4>(name, fallback, [](JsonReader& v) { return v.TryColour(); });
}

// --- Lists

std::vector<int32_t> JsonReader::IntList(std::string_view name, ValueRange range) {
    // Items go through the As functions, so a bad one is reported at its own pointer and yields
    // the neutral value.
    return List<int32_t>(name, [&](JsonReader& item) { return item.AsInt(range); });
}
std::vector<float> JsonReader::FloatList(std::string_view name, ValueRange range) {
    return List<float>(name, [&](JsonReader& item) { return item.AsFloat(range); });
}
std::vector<std::string> JsonReader::StringList(std::string_view name, TextRule rule) {
    return List<std::string>(name, [&](JsonReader& item) { return item.AsString(rule); });
}

// --- A loader's own findings

void JsonReader::AddError(std::string_view message) { _errors->AddError(_file, _pointer, message); }

// Reports at a member without making a reader for it: on a node at /spawn, the member "x" gives
// /spawn/x.
void JsonReader::AddError(std::string_view member, std::string_view message) {
    _errors->AddError(_file, _pointer + "/" + EscapePointerToken(member), message);
}

void JsonReader::AddWarning(std::string_view message) { _errors->AddWarning(_file, _pointer, message); }

// Catches misspelt optional members, which would otherwise just fall back to their default. These
// are warnings, so AssetErrors::Ok() stays true.
void JsonReader::WarnUnknownMembers(std::initializer_list<std::string_view> known) {
    // Silent for a non-object, because Lookup reports that when a member is asked for.
    if (!_node->is_object()) return;
    for (const auto& [key, value] : _node->items()) {
        bool listed = false;
        for (std::string_view name : known) listed = listed || name == key;
        // The warning stands at this object's pointer and carries the unknown name in its text.
        if (!listed) AddWarning("unknown member " + Quoted(key));
    }
}
