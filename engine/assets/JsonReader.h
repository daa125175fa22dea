#pragma once
// Validating reader for designer JSON. A reader stands on one node of a parsed document and knows
// its JSON pointer and the file it came from; every problem it meets becomes one line in an
// AssetErrors (see there for the format) and reading goes on, so one pass lists every problem.
// Nothing throws. A read that fails returns the fallback (optional members) or an empty value
// (required members: "", false, 0, zero vector, identity rotation) for the loader to carry on with;
// the errors decide whether the data can be used.
//
// Sections: this node's own value (As...), required members (String, Int, ...), optional members
// with a fallback (StringOr, IntOr, ...; absent or null gives the fallback), nested objects, arrays
// and maps (Optional... variants: absent or null reads nothing), a loader's own errors.
//
// Readers are views: the document and the AssetErrors must outlive them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/ValueRange.h"

enum class TextRule : int32_t { Any = 0, NonEmpty = 1 };

class JsonReader {
public:
    // A reader at the root of `document`; `file` names the document in error lines.
    JsonReader(const nlohmann::json& document, std::string file, AssetErrors& errors);
    JsonReader(const AssetHandle& asset, AssetErrors& errors);  // asset must not be null

    // Arrays and objects nested deeper than this are refused by Parse (a walk of the document
    // recurses once a level); designer data and saved records need a handful.
    static constexpr size_t kMaxDepth = 64;

    // Parses JSON text; on malformed text records "<file>:<line>:<column>: malformed JSON: ..."
    // (line and column 1-based, column in bytes) and answers nothing. A document nested deeper
    // than kMaxDepth is refused the same way. A member written twice in one object is recorded
    // as an error, and the document is still answered.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view file,
                                               AssetErrors& errors);
    // Where and why nlohmann refused a text; line 0 when it gives no position.
    struct ParseProblem {
        size_t line = 0, column = 0;  // 1-based; column in bytes
        std::string reason;
    };
    static ParseProblem DescribeParseError(std::string_view text, const nlohmann::json::exception& error);
    // A found value as error lines show it: 0, 2.5, "text", true, null, an object, an array of 2 items.
    static std::string Describe(const nlohmann::json& value);

    const nlohmann::json& Json() const { return *_node; }
    const std::string& Pointer() const { return _pointer; }  // "" at the root
    const std::string& File() const { return _file; }
    AssetErrors& Errors() const { return *_errors; }

    bool Has(std::string_view name) const;           // present and not null
    JsonReader Member(std::string_view name) const;  // stands on null when absent
    JsonReader Item(size_t index) const;             // stands on null when out of range

    // --- This node's own value (list items, map values).
    std::string AsString(TextRule rule = TextRule::Any);
    bool AsBool();
    int32_t AsInt(ValueRange range = {});  // also accepts integral numbers written as 3.0
    float AsFloat(ValueRange range = {});
    glm::vec2 AsVec2();      // [x, y]
    glm::vec3 AsVec3();      // [x, y, z]
    glm::quat AsRotation();  // Euler angles in degrees [x, y, z], applied z, then x, then y
    glm::vec4 AsColour();    // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in [0, 1]
    template <class E>
    E AsEnum(const EnumNames<E>& names) {
        return TryEnum(names).value_or(E{});
    }

    // --- Required members: absent is "missing member".
    std::string String(std::string_view name, TextRule rule = TextRule::Any);
    bool Bool(std::string_view name);
    int32_t Int(std::string_view name, ValueRange range = {});
    float Float(std::string_view name, ValueRange range = {});
    glm::vec2 Vec2(std::string_view name);
    glm::vec3 Vec3(std::string_view name);
    glm::quat Rotation(std::string_view name);
    glm::vec4 Colour(std::string_view name);
    template <class E>
    E Enum(std::string_view name, const EnumNames<E>& names) {
        return Required<E>(name, E{}, [&](JsonReader& value) { return value.TryEnum(names); });
    }

    // --- Optional members: absent or null gives the fallback; a wrong value is still an error.
    std::string StringOr(std::string_view name, std::string fallback, TextRule rule = TextRule::Any);
    bool BoolOr(std::string_view name, bool fallback);
    int32_t IntOr(std::string_view name, int32_t fallback, ValueRange range = {});
    float FloatOr(std::string_view name, float fallback, ValueRange range = {});
    glm::vec2 Vec2Or(std::string_view name, glm::vec2 fallback);
    glm::vec3 Vec3Or(std::string_view name, glm::vec3 fallback);
    glm::quat RotationOr(std::string_view name, glm::quat fallback);
    glm::vec4 ColourOr(std::string_view name, glm::vec4 fallback);
    template <class E>
    E EnumOr(std::string_view name, E fallback, const EnumNames<E>& names) {
        return Optional<E>(name, fallback, [&](JsonReader& value) { return value.TryEnum(names); });
    }

    // --- Nested objects: read(JsonReader&) runs on the member when it is an object.
    // Returns whether read ran.
    template <class F>
    bool Object(std::string_view name, F&& read) {
        return ReadNested(name, true, nlohmann::json::value_t::object, read);
    }
    template <class F>
    bool OptionalObject(std::string_view name, F&& read) {
        return ReadNested(name, false, nlohmann::json::value_t::object, read);
    }

    // --- Arrays of objects: read(JsonReader&) runs on each item; an item that is not an object
    // is an error and is skipped.
    template <class F>
    void Objects(std::string_view name, F&& read) {
        ReadNested(name, true, nlohmann::json::value_t::array,
                   [&](JsonReader& array) { array.EachObject(read); });
    }
    template <class F>
    void OptionalObjects(std::string_view name, F&& read) {
        ReadNested(name, false, nlohmann::json::value_t::array,
                   [&](JsonReader& array) { array.EachObject(read); });
    }

    // --- Arrays of anything: readItem(JsonReader&) -> T for each item, in order.
    template <class T, class F>
    std::vector<T> List(std::string_view name, F&& readItem) {
        return ReadList<T>(name, true, readItem);
    }
    template <class T, class F>
    std::vector<T> OptionalList(std::string_view name, F&& readItem) {
        return ReadList<T>(name, false, readItem);
    }
    std::vector<int32_t> IntList(std::string_view name, ValueRange range = {});
    std::vector<float> FloatList(std::string_view name, ValueRange range = {});
    std::vector<std::string> StringList(std::string_view name, TextRule rule = TextRule::Any);

    // --- Objects used as string-keyed maps. read(const std::string& key, JsonReader& value) runs
    // for each member, in key order; a loader checks keys itself (value.AddError("unknown ...")).
    template <class F>
    void Members(std::string_view name, F&& read) {
        ReadNested(name, true, nlohmann::json::value_t::object,
                   [&](JsonReader& map) { map.EachMember(read); });
    }
    template <class F>
    void OptionalMembers(std::string_view name, F&& read) {
        ReadNested(name, false, nlohmann::json::value_t::object,
                   [&](JsonReader& map) { map.EachMember(read); });
    }
    template <class T, class F>
    std::unordered_map<std::string, T> Map(std::string_view name, F&& readValue) {
        std::unordered_map<std::string, T> map;
        Members(name, [&](const std::string& key, JsonReader& value) { map.emplace(key, readValue(value)); });
        return map;
    }

    // --- A loader's own findings, at this node or at one of its members.
    void AddError(std::string_view message);
    void AddError(std::string_view member, std::string_view message);
    void AddWarning(std::string_view message);
    // Warns once for each member of this object not in `known` (a misspelt optional member would
    // otherwise be silently ignored).
    void WarnUnknownMembers(std::initializer_list<std::string_view> known);

private:
    JsonReader(const nlohmann::json& node, std::string pointer, const JsonReader& parent);
    JsonReader Child(const nlohmann::json& node, std::string_view name) const;

    // The member for a read, or nullptr when absent (recorded when required) or when this node is
    // not an object (recorded once per reader).
    const nlohmann::json* Lookup(std::string_view name, bool required);
    // Records "expected <what>, got <this node>".
    void Expected(std::string_view what);

    std::optional<std::string> TryString(TextRule rule);
    std::optional<bool> TryBool();
    std::optional<int32_t> TryInt(ValueRange range);
    std::optional<float> TryFloat(ValueRange range);
    std::optional<glm::vec2> TryVec2();
    std::optional<glm::vec3> TryVec3();
    std::optional<glm::quat> TryRotation();
    std::optional<glm::vec4> TryColour();
    // `count` numbers, reported against `what` when the shape is wrong.
    bool TryNumbers(size_t count, std::string_view what, ValueRange range, std::array<float, 4>& out);
    static std::optional<int64_t> IntegerOf(const nlohmann::json& value);

    template <class E>
    std::optional<E> TryEnum(const EnumNames<E>& names) {
        if (_node->is_string()) {
            if (auto value = names.parse(_node->get_ref<const std::string&>())) return value;
        } else if (names.toString) {
            if (auto number = IntegerOf(*_node); number && *number >= INT32_MIN && *number <= INT32_MAX) {
                const E value = static_cast<E>(*number);
                if (auto back = names.parse(names.toString(value)); back && *back == value) return value;
            }
        }
        Expected(EnumExpectation(names.typeName, static_cast<bool>(names.toString)));
        return std::nullopt;
    }
    static std::string EnumExpectation(std::string_view typeName, bool acceptsValues);

    template <class T, class Try>
    T Required(std::string_view name, T empty, Try&& tryRead) {
        const nlohmann::json* node = Lookup(name, true);
        if (!node) return empty;
        JsonReader value = Child(*node, name);
        return tryRead(value).value_or(empty);
    }
    template <class T, class Try>
    T Optional(std::string_view name, T fallback, Try&& tryRead) {
        const nlohmann::json* node = Lookup(name, false);
        if (!node || node->is_null()) return fallback;
        JsonReader value = Child(*node, name);
        return tryRead(value).value_or(fallback);
    }

    // Runs read on member `name` when it is of `kind`.
    template <class F>
    bool ReadNested(std::string_view name, bool required, nlohmann::json::value_t kind, F&& read) {
        const nlohmann::json* node = Lookup(name, required);
        if (!node || (!required && node->is_null())) return false;
        JsonReader nested = Child(*node, name);
        if (node->type() != kind) {
            nested.Expected(kind == nlohmann::json::value_t::object ? "an object" : "an array");
            return false;
        }
        read(nested);
        return true;
    }
    template <class F>
    void EachObject(F&& read) {
        for (size_t i = 0; i < _node->size(); ++i) {
            JsonReader item = Item(i);
            if (item.Json().is_object()) {
                read(item);
            } else {
                item.Expected("an object");
            }
        }
    }
    template <class F>
    void EachMember(F&& read) {
        for (const auto& [key, value] : _node->items()) {
            JsonReader member = Child(value, key);
            read(key, member);
        }
    }
    template <class T, class F>
    std::vector<T> ReadList(std::string_view name, bool required, F&& readItem) {
        std::vector<T> list;
        ReadNested(name, required, nlohmann::json::value_t::array, [&](JsonReader& array) {
            list.reserve(array.Json().size());
            for (size_t i = 0; i < array.Json().size(); ++i) {
                JsonReader item = array.Item(i);
                list.push_back(readItem(item));
            }
        });
        return list;
    }

    const nlohmann::json* _node;
    std::string _pointer;
    std::string _file;
    AssetErrors* _errors;
    bool _reportedNotObject = false;
};
