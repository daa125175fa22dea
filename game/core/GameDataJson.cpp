#include "game/core/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/ValueRange.h"

// Sections: writing the record, reading (member readers, then the record).

namespace {

// Ordered, so that map entries are read in the order the text lists them.
using Json = nlohmann::ordered_json;

// A found value as error lines show it, in the words of the engine's reader (which describes
// unordered documents); only a scalar is converted, so a large member costs nothing to describe.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::array:
            return value.empty() ? "an empty array"
                                 : "an array of " + std::to_string(value.size()) +
                                       (value.size() == 1 ? " item" : " items");
        case Json::value_t::object:
            return "an object";
        case Json::value_t::string:
            return JsonReader::Describe(nlohmann::json(value.get_ref<const std::string&>()));
        case Json::value_t::boolean:
            return JsonReader::Describe(nlohmann::json(value.get<bool>()));
        case Json::value_t::number_integer:
            return JsonReader::Describe(nlohmann::json(value.get<int64_t>()));
        case Json::value_t::number_unsigned:
            return JsonReader::Describe(nlohmann::json(value.get<uint64_t>()));
        case Json::value_t::number_float:
            return JsonReader::Describe(nlohmann::json(value.get<double>()));
        default:
            return JsonReader::Describe(nlohmann::json());
    }
}

// ---- Writing ----------------------------------------------------------------------------

// The record's members on the engine's JSON text writer: dates, enumerations and outfit maps.
class ObjectWriter : public JsonObjectWriter {
public:
    using JsonObjectWriter::JsonObjectWriter;

    void Date(std::string_view name, const DateTime& value) { String(name, value.ToString()); }
    template <NamedEnum E>
    void Enum(std::string_view name, E value) {
        Int(name, ToValue(value));
    }
    // Keys by member name; a key that is no member (a cast from a bad integer) by its value, so
    // nothing the record holds is dropped.
    template <NamedEnum K, class V>
    void Map(std::string_view name, const SerializedDictionary<K, V>& map) {
        ObjectWriter entries(Key(name));
        for (const auto& [key, value] : map) {
            const std::string_view member = ToString(key);
            const std::string keyText = member.empty() ? std::to_string(ToValue(key)) : std::string(member);
            if constexpr (std::is_same_v<V, bool>) {
                entries.Bool(keyText, value);
            } else {
                entries.Int(keyText, value);
            }
        }
        entries.End();
    }
};

void WriteSetting(ObjectWriter& w, const SettingData& s) {
    w.Map("androidPnIndexes", s.androidPnIndexes);
    w.Bool("enablePn", s.enablePn);
    w.Bool("requestedPn", s.requestedPn);
    w.Bool("haptic", s.haptic);
    w.Float("soundVolume", s.soundVolume);
    w.Float("musicVolume", s.musicVolume);
    w.Int("highPerformance", s.highPerformance);
    w.Bool("iOsTrackingRequested", s.iOsTrackingRequested);
}

void WriteUser(ObjectWriter& w, const UserData& u) {
    w.Date("lastTimeLogOut", u.lastTimeLogOut);
    w.Int("level", u.level);
    w.Int("lastLevelBeingCantHideProp", u.lastLevelBeingCantHideProp);
    w.Int("money", u.money);
    w.Int("score", u.score);
    w.String("name", u.name);
    w.Int("luckyWheelProgress", u.luckyWheelProgress);
    w.Bool("isConsentUpdated", u.isConsentUpdated);
    w.Date("lastFreeSpinTime", u.lastFreeSpinTime);
    w.Int("dailyRewardClaimedCount", u.dailyRewardClaimedCount);
    w.Date("lastDailyRewardClaimTime", u.lastDailyRewardClaimTime);
    w.Bool("isFirstTimePlayHunter", u.isFirstTimePlayHunter);
    w.Bool("freeRoleSelect", u.freeRoleSelect);
    w.Bool("freeWinRewardClaimAds", u.freeWinRewardClaimAds);
    w.Bool("rated", u.rated);
    w.Int("totalScoreOffset", u.totalScoreOffset);
    w.Int("sessionPlayed", u.sessionPlayed);
    w.Map("skinUnlockedMap", u.skinUnlockedMap);
    w.Map("skinPriceMap", u.skinPriceMap);
    w.Enum("currentUnlockProgressHunterSkin", u.currentUnlockProgressHunterSkin);
    w.Map("hunterSkinLvRequireMap", u.hunterSkinLvRequireMap);
    w.Map("hunterSkinUnlockedMap", u.hunterSkinUnlockedMap);
    w.Int("KeyCount", u.KeyCount());
    w.Enum("CurrentSkin", u.CurrentSkin());
    w.Enum("CurrentHunterSkin", u.CurrentHunterSkin());
}

// ---- Reading: member readers -------------------------------------------------------------

std::optional<int32_t> AsInt(const Json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return static_cast<int32_t>(u);
            return std::nullopt;
        }
        const auto i = value.get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(i);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() &&
            d <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const Json& value) {
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// A member of an enumeration by value (as the record writes it) or by name.
template <NamedEnum E>
std::optional<E> AsEnum(const Json& value) {
    if (value.is_string()) return Parse<E>(value.get_ref<const std::string&>());
    if (auto number = AsInt(value)) return FromValue<E>(*number);
    return std::nullopt;
}

// A map key by member name, or by its value written in decimal.
template <NamedEnum E>
std::optional<E> KeyOf(const std::string& key) {
    if (auto member = Parse<E>(key)) return member;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error == std::errc() && end == key.data() + key.size()) return FromValue<E>(number);
    return std::nullopt;
}

std::string EscapeToken(std::string_view token) {
    std::string escaped;
    for (char c : token) {
        if (c == '~') {
            escaped.append("~0");
        } else if (c == '/') {
            escaped.append("~1");
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

// A conversion for a field that is itself optional: a failed conversion stays a failure.
template <class Convert>
auto Engaged(Convert convert) {
    return [convert](const Json& v) {
        using Value = decltype(convert(v));
        std::optional<Value> result;
        if (auto converted = convert(v)) result.emplace(converted);
        return result;
    };
}

// Reads the members of one object of the record into fields, keeping each field's default when
// its member is missing and recording a problem when it is of the wrong kind.
class SectionReader {
public:
    SectionReader(const Json& object, std::string pointer, std::vector<std::string>& problems)
        : _object(object), _pointer(std::move(pointer)), _problems(problems) {}

    // An integer within `range`; one outside keeps the field's default, like a wrong kind.
    void Int(const char* name, int32_t& field, ValueRange range = {}) {
        Read(
            name, field,
            [&](const Json& v) {
                auto value = AsInt(v);
                return value && range.Contains(*value) ? value : std::nullopt;
            },
            "an integer" + range.Describe());
    }
    // A finite number within `range`.
    void Float(const char* name, float& field, ValueRange range) {
        Read(
            name, field,
            [&](const Json& v) {
                auto value = AsFloat(v);
                return value && std::isfinite(*value) && range.Contains(*value) ? value : std::nullopt;
            },
            "a number" + range.Describe());
    }
    void Bool(const char* name, bool& field) {
        Read(
            name, field,
            [](const Json& v) { return v.is_boolean() ? std::optional(v.get<bool>()) : std::nullopt; },
            "true or false");
    }
    void String(const char* name, std::string& field) {
        Read(
            name, field,
            [](const Json& v) { return v.is_string() ? std::optional(v.get<std::string>()) : std::nullopt; },
            "a string");
    }
    void Date(const char* name, DateTime& field) {
        Read(
            name, field,
            [](const Json& v) {
                return v.is_string() ? DateTime::Parse(v.get_ref<const std::string&>()) : std::nullopt;
            },
            "a date such as 2024-05-01T10:20:30.1234567+02:00");
    }
    template <NamedEnum E>
    void Enum(const char* name, E& field) {
        if (auto value = EnumValue<E>(name)) field = *value;
    }
    // The value of a member that goes through a setter; absent when missing or wrong.
    template <NamedEnum E>
    std::optional<E> EnumValue(const char* name) {
        std::optional<E> value;
        Read(name, value, Engaged(AsEnum<E>), "a " + std::string(TypeName<E>()) + " value");
        return value;
    }
    std::optional<int32_t> IntValue(const char* name) {
        std::optional<int32_t> value;
        Read(name, value, Engaged(AsInt), "an integer");
        return value;
    }

    // Map entries are added to the map (empty in a fresh record); a bad entry is left out, and
    // so is an integer below `minimum`.
    template <NamedEnum K, class V>
    void Map(const char* name, SerializedDictionary<K, V>& map, ValueRange range = {}) {
        const Json* member = Find(name);
        if (!member) return;
        if (!member->is_object()) return Problem(name, "expected an object", *member);
        for (const auto& [key, value] : member->items()) {
            const std::string where = std::string(name) + "/" + EscapeToken(key);
            const std::optional<K> parsed = KeyOf<K>(key);
            if (!parsed) {
                Problem(where, "unknown " + std::string(TypeName<K>()) + " member", value);
                continue;
            }
            std::optional<V> read;
            if constexpr (std::is_same_v<V, bool>) {
                if (value.is_boolean()) read = value.template get<bool>();
            } else {
                read = AsInt(value);
                if (read && !range.Contains(*read)) read.reset();
            }
            if (!read) {
                Problem(where,
                        std::is_same_v<V, bool> ? "expected true or false"
                                                : "expected an integer" + range.Describe(),
                        value);
                continue;
            }
            map.Set(*parsed, *read);
        }
    }

private:
    template <class E>
    static std::string_view TypeName() {
        if constexpr (std::is_same_v<E, Skin>) return "Skin";
        if constexpr (std::is_same_v<E, HunterSkin>) return "HunterSkin";
        if constexpr (std::is_same_v<E, PushNotificationType>) return "PushNotificationType";
        return "enumeration";
    }

    const Json* Find(const char* name) const {
        auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }

    template <class T, class Convert>
    void Read(const char* name, T& field, Convert convert, const std::string& expected) {
        const Json* member = Find(name);
        if (!member) return;
        if (auto value = convert(*member)) {
            field = *value;
        } else {
            Problem(name, "expected " + expected, *member);
        }
    }

    void Problem(std::string_view where, std::string_view message, const Json& found) {
        _problems.push_back(_pointer + "/" + std::string(where) + ": " + std::string(message) + ", got " +
                            Describe(found));
    }

    const Json& _object;
    std::string _pointer;
    std::vector<std::string>& _problems;
};

// ---- Reading: the document ---------------------------------------------------------------

// Builds the ordered document in one pass, in linear time: nlohmann's own builder looks each
// member up among the ones before it, so a record with an object of many thousand members
// would take minutes to read. A record is three levels deep; one nested deeper than the
// engine's reader allows is refused before anything walks it.
class OrderedBuilder {
public:
    explicit OrderedBuilder(std::string_view text) : _text(text) {}

    const std::string& Problem() const { return _problem; }
    Json TakeRoot() { return std::move(_root); }

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(Json(value)); }
    bool string(std::string& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Put(Json(std::move(value))); }
    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        _frames.back().key = std::move(name);
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) {
        const JsonReader::ParseProblem problem = JsonReader::DescribeParseError(_text, error);
        std::string where;
        if (problem.line > 0)
            where = " at line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column);
        _problem = "(root): not JSON text" + where + ": " + problem.reason;
        return false;
    }

private:
    struct Frame {
        Json value;
        std::string key;                                   // the member being read
        std::unordered_map<std::string, size_t> position;  // of each member in value
    };

    bool Open(Json value) {
        if (_frames.size() >= JsonReader::kMaxDepth) {
            _problem = "(root): not a record: nested deeper than " + std::to_string(JsonReader::kMaxDepth) +
                       " arrays and objects";
            return false;
        }
        _frames.push_back(Frame{std::move(value), {}, {}});
        return true;
    }
    bool Close() {
        Json value = std::move(_frames.back().value);
        _frames.pop_back();
        return Put(std::move(value));
    }
    bool Put(Json value) {
        if (_frames.empty()) {
            _root = std::move(value);
            return true;
        }
        Frame& top = _frames.back();
        if (top.value.is_array()) {
            top.value.push_back(std::move(value));
            return true;
        }
        // A member written twice keeps its first place and its last value, as nlohmann does.
        auto& members = top.value.get_ref<Json::object_t&>();
        const auto [at, fresh] = top.position.emplace(top.key, members.size());
        if (fresh) {
            static_cast<Json::object_t::Container&>(members).emplace_back(top.key, std::move(value));
        } else {
            members.begin()[static_cast<std::ptrdiff_t>(at->second)].second = std::move(value);
        }
        return true;
    }

    std::string_view _text;
    std::vector<Frame> _frames;
    Json _root;
    std::string _problem;
};

// ---- Reading: the record -----------------------------------------------------------------

void ReadSetting(SectionReader& r, SettingData& s) {
    r.Map("androidPnIndexes", s.androidPnIndexes);
    r.Bool("enablePn", s.enablePn);
    r.Bool("requestedPn", s.requestedPn);
    r.Bool("haptic", s.haptic);
    r.Float("soundVolume", s.soundVolume, ValueRange::Unit());
    r.Float("musicVolume", s.musicVolume, ValueRange::Unit());
    r.Int("highPerformance", s.highPerformance);
    r.Bool("iOsTrackingRequested", s.iOsTrackingRequested);
}

// Far past anything a player reaches, and far enough below the top of an int that the sums made
// of them (the next level, a score with the level's points and the board's offset, the next
// daily reward) cannot wrap, and a balance at the top, which no reward can raise, cannot hold the
// victory screen waiting for coins that never land.
constexpr double kMaxLevel = 999'999;
constexpr double kMaxScore = 999'999'999;  // a score, a board offset, a balance of coins
constexpr double kMaxCount = 999'999'999;  // a count that goes up by one (the daily rewards claimed)

void ReadUser(SectionReader& r, UserData& u) {
    r.Date("lastTimeLogOut", u.lastTimeLogOut);
    // What a sane record holds: a level from 1, no debt, no negative prices or counts.
    r.Int("level", u.level, ValueRange::Between(1, kMaxLevel));
    r.Int("lastLevelBeingCantHideProp", u.lastLevelBeingCantHideProp, ValueRange::Between(0, kMaxLevel));
    r.Int("money", u.money, ValueRange::Between(0, kMaxScore));
    r.Int("score", u.score, ValueRange::Between(0, kMaxScore));
    r.String("name", u.name);
    r.Int("luckyWheelProgress", u.luckyWheelProgress, ValueRange::Between(0, 10));
    r.Bool("isConsentUpdated", u.isConsentUpdated);
    r.Date("lastFreeSpinTime", u.lastFreeSpinTime);
    r.Int("dailyRewardClaimedCount", u.dailyRewardClaimedCount, ValueRange::Between(0, kMaxCount));
    r.Date("lastDailyRewardClaimTime", u.lastDailyRewardClaimTime);
    r.Bool("isFirstTimePlayHunter", u.isFirstTimePlayHunter);
    r.Bool("freeRoleSelect", u.freeRoleSelect);
    r.Bool("freeWinRewardClaimAds", u.freeWinRewardClaimAds);
    r.Bool("rated", u.rated);
    r.Int("totalScoreOffset", u.totalScoreOffset, ValueRange::Between(-kMaxScore, kMaxScore));
    r.Int("sessionPlayed", u.sessionPlayed, ValueRange::AtLeast(0));
    r.Map("skinUnlockedMap", u.skinUnlockedMap);
    r.Map("skinPriceMap", u.skinPriceMap, ValueRange::AtLeast(0));
    r.Enum("currentUnlockProgressHunterSkin", u.currentUnlockProgressHunterSkin);
    r.Map("hunterSkinLvRequireMap", u.hunterSkinLvRequireMap, ValueRange::AtLeast(0));
    r.Map("hunterSkinUnlockedMap", u.hunterSkinUnlockedMap);
    // Through the setters: the count is clamped and the outfit events are raised.
    if (auto keys = r.IntValue("KeyCount")) u.SetKeyCount(*keys);
    if (auto skin = r.EnumValue<Skin>("CurrentSkin")) u.SetCurrentSkin(*skin);
    if (auto hunterSkin = r.EnumValue<HunterSkin>("CurrentHunterSkin")) u.SetCurrentHunterSkin(*hunterSkin);
}

}  // namespace

std::string GameDataJson::Write(const GameData& data) {
    std::string out;
    out.reserve(2048);
    ObjectWriter root(out);
    {
        ObjectWriter setting(root.Key("setting"));
        WriteSetting(setting, data.setting);
        setting.End();
    }
    {
        ObjectWriter user(root.Key("user"));
        WriteUser(user, data.user);
        user.End();
    }
    root.End();
    return out;
}

GameDataJson::ReadResult GameDataJson::Read(std::string_view text) {
    ReadResult result;
    OrderedBuilder builder(text);
    Json::sax_parse(text.begin(), text.end(), &builder);
    if (!builder.Problem().empty()) {
        result.problems.push_back(builder.Problem());
        return result;
    }
    Json document = builder.TakeRoot();
    if (!document.is_object()) {
        result.problems.push_back("(root): expected an object, got " + Describe(document));
        return result;
    }

    GameData& data = result.data.emplace();
    // Each part is read only from an object; anything else leaves that part at its defaults.
    auto section = [&](const char* name, auto&& read) {
        auto it = document.find(name);
        if (it == document.end()) return;
        if (!it->is_object()) {
            result.problems.push_back("/" + std::string(name) + ": expected an object, got " + Describe(*it));
            return;
        }
        SectionReader reader(*it, "/" + std::string(name), result.problems);
        read(reader);
    };
    section("setting", [&](SectionReader& r) { ReadSetting(r, data.setting); });
    section("user", [&](SectionReader& r) { ReadUser(r, data.user); });
    return result;
}
