/*
 * Turns a recorded run into JSON text and back, and moves that text to and from disk. Write sends
 * ToJson's text through a temporary file. Read checks the file's kind and size, then hands its
 * text to Parse, which builds a JSON tree and lets ReadAll turn it into a ReplayFile. The Write...
 * and Read... helpers come in pairs that must agree on key names and on which keys may be absent.
 * On the reading side each value passes a checking helper that throws Bad with the JSON path, and
 * Parse turns that into a one-line error, so a caller gets a whole ReplayFile or none.
 */
#include "app/ReplayFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

using Json = nlohmann::json;

namespace {
// Thrown inside the reader with the JSON path of the problem; caught once at the top.
struct Bad {
    // The finished message, path first, as in "/frames/3/d: expected a number"; Parse hands it on
    // unchanged.
    std::string what;
};

// Since this throws and is marked noreturn, a reader may end in a call to it without a return
// value, as ReadValue does, and code after a check may rely on that check having passed.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw Bad{where + ": " + what};
}

// Looks up a key that must be present. The result refers into the parsed tree, so it is valid only
// while the root in Parse lives; the readers copy out what they keep.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) Refuse(where, std::string("\"") + name + "\" is missing");
    return *it;
}

// The size is checked through a reference, before the copy is made. It counts bytes, not
// characters, and the default limit is 1 << 24 = 16777216 bytes. A string of exactly maxBytes
// passes.
std::string String(const Json& j, const std::string& where, size_t maxBytes = 1u << 24) {
    if (!j.is_string()) Refuse(where, "expected a string");
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > maxBytes) Refuse(where, "a string longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

// Reads a whole number within lo and hi, both included, so that callers can cast the result to a
// narrower type or an enum without losing anything. A number written with a fraction, such as 1.0,
// is stored as floating point by the JSON library and is refused.
int64_t Integer(const Json& j, const std::string& where, int64_t lo, int64_t hi) {
    int64_t v = 0;
    // The unsigned case comes first because the library's is_number_integer is also true for
    // unsigned values. Asking for int64_t directly would wrap a large one: 18446744073709551615
    // would become -1 and could pass a range that allows -1.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            Refuse(where, "a number out of range");
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else {
        Refuse(where, "expected a whole number");
    }
    if (v < lo || v > hi)
        Refuse(where, std::to_string(v) + " is outside " + std::to_string(lo) + " .. " + std::to_string(hi));
    return v;
}

// Whole numbers are accepted too, so 5 reads as 5.0. The finite check stands on its own because
// NaN compares false with both bounds and would otherwise pass.
double Number(const Json& j, const std::string& where, double lo, double hi) {
    if (!j.is_number()) Refuse(where, "expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) Refuse(where, "a number outside its range");
    return v;
}

bool Bool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) Refuse(where, "expected true or false");
    return j.get<bool>();
}

// Hands back the list it was given, so the check can wrap the expression that finds it. It limits
// only the upper size; callers that need an exact length test that themselves.
const Json& Array(const Json& j, const std::string& where, size_t maxSize) {
    if (!j.is_array()) Refuse(where, "expected a list");
    if (j.size() > maxSize) Refuse(where, "more than " + std::to_string(maxSize) + " entries");
    return j;
}

// Reads a list of [key, value] string pairs, keeping their order and any repeated keys. Keys may
// have 4096 bytes, values the larger default of String.
ReplayFile::Pairs ReadPairs(const Json& j, const std::string& where) {
    ReplayFile::Pairs out;
    const Json& list = Array(j, where, 1u << 20);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        const Json& pair = Array(list[i], at, 2);
        // Array has refused more than two entries, so this catches an empty list and one with a
        // single entry.
        if (pair.size() != 2) Refuse(at, "expected [key, value]");
        out.emplace_back(String(pair[0], at + "/0", 4096), String(pair[1], at + "/1"));
    }
    return out;
}

// Each pair becomes a two-entry list instead of a member of a JSON object, because an object would
// sort the keys and keep just one of any duplicates.
Json WritePairs(const ReplayFile::Pairs& pairs) {
    Json list = Json::array();
    for (const auto& [k, v] : pairs) list.push_back(Json::array({k, v}));
    return list;
}

// --- frames -------------------------------------------------------------------------------

constexpr double kMaxCoordinate = 1e6;
constexpr int64_t kMaxPointerId = (1 << 20) - 1;  // fingers; the UI's own pointer ids lie above

// Writes the kind and only the fields that kind uses. Kinds, keys, buttons and axes are stored as
// their enum numbers, so reordering one of those enums changes what existing recordings mean. A
// kind added to InputEvent needs a case here and in ReadEvent.
Json WriteEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    Json j = {{"k", static_cast<int>(e.kind)}};
    switch (e.kind) {
        case K::PointerDown:
        case K::PointerMove:
        case K::PointerUp:
            j["p"] = e.pointerId;
            // Left out when 0; ReadEvent then keeps the event's default button. The repeat flag of
            // keys works the same way.
            if (e.mouseButton != 0) j["b"] = e.mouseButton;
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
        case K::KeyDown:
        case K::KeyUp:
            j["key"] = static_cast<int>(e.key);
            if (e.repeat) j["r"] = true;
            break;
        case K::GamepadButtonDown:
        case K::GamepadButtonUp:
            j["g"] = e.gamepad;
            j["btn"] = static_cast<int>(e.button);
            break;
        case K::GamepadAxisMoved:
            j["g"] = e.gamepad;
            j["ax"] = static_cast<int>(e.axis);
            j["v"] = e.value;
            break;
        case K::GamepadAdded:
        case K::GamepadRemoved:
            j["g"] = e.gamepad;
            break;
        case K::TextInput:
            j["t"] = e.text;
            break;
    }
    return j;
}

// Mirrors WriteEvent: the kind is read first and decides which other members are required. Members
// that the kind does not use are ignored, and a missing required one refuses the file.
InputEvent ReadEvent(const Json& j, const std::string& where) {
    using K = InputEvent::Kind;
    if (!j.is_object()) Refuse(where, "expected an event object");
    InputEvent e;
    // TextInput is the upper bound, so the check before the cast covers the enum only while
    // TextInput is its last kind. A kind placed after it would be written but refused here. F12,
    // DpadRight and RightTrigger serve as the same sort of bound below.
    e.kind = static_cast<K>(Integer(Member(j, "k", where), where + "/k", 0, static_cast<int>(K::TextInput)));
    // Gives a null pointer for an absent member, where Member would refuse the file.
    auto optional = [&](const char* name) -> const Json* {
        const auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    switch (e.kind) {
        case K::PointerDown:
        case K::PointerMove:
        case K::PointerUp:
            // The range is -1 to 1048575, which keeps a recorded pointer from taking one of the
            // UI's own ids.
            e.pointerId = static_cast<int>(Integer(Member(j, "p", where), where + "/p", -1, kMaxPointerId));
            if (const Json* b = optional("b"))
                e.mouseButton = static_cast<int>(Integer(*b, where + "/b", 0, 2));
            // The limit of a million either way is checked on the double, before it is narrowed to
            // float.
            e.position.x = static_cast<float>(
                Number(Member(j, "x", where), where + "/x", -kMaxCoordinate, kMaxCoordinate));
            e.position.y = static_cast<float>(
                Number(Member(j, "y", where), where + "/y", -kMaxCoordinate, kMaxCoordinate));
            break;
        case K::KeyDown:
        case K::KeyUp:
            e.key = static_cast<KeyCode>(
                Integer(Member(j, "key", where), where + "/key", 0, static_cast<int>(KeyCode::F12)));
            if (const Json* r = optional("r")) e.repeat = Bool(*r, where + "/r");
            break;
        case K::GamepadButtonDown:
        case K::GamepadButtonUp:
            e.gamepad = static_cast<int>(
                Integer(Member(j, "g", where), where + "/g", -1, std::numeric_limits<int32_t>::max()));
            e.button = static_cast<GamepadButton>(Integer(Member(j, "btn", where), where + "/btn", 0,
                                                          static_cast<int>(GamepadButton::DpadRight)));
            break;
        case K::GamepadAxisMoved:
            e.gamepad = static_cast<int>(
                Integer(Member(j, "g", where), where + "/g", -1, std::numeric_limits<int32_t>::max()));
            e.axis = static_cast<GamepadAxis>(Integer(Member(j, "ax", where), where + "/ax", 0,
                                                      static_cast<int>(GamepadAxis::RightTrigger)));
            // Values from -1 to 1 are accepted for each axis, triggers included; there is no
            // narrower range per axis.
            e.value = static_cast<float>(Number(Member(j, "v", where), where + "/v", -1.0, 1.0));
            break;
        case K::GamepadAdded:
        case K::GamepadRemoved:
            e.gamepad = static_cast<int>(
                Integer(Member(j, "g", where), where + "/g", -1, std::numeric_limits<int32_t>::max()));
            break;
        case K::TextInput:
            // The limit is 256 bytes of UTF-8, so text with multi-byte characters reaches it with
            // fewer than 256 characters.
            e.text = String(Member(j, "t", where), where + "/t", ReplayFile::kMaxTextBytes);
            break;
    }
    return e;
}

// A resize carries a width and height, while the other kinds carry a single on/off flag.
// ReadNotice makes the same split, so a kind with other data has to be added to both.
Json WriteNotice(const PlatformNotice& n) {
    Json j = {{"k", static_cast<int>(n.kind)}};
    if (n.kind == PlatformNotice::Kind::Resize) {
        j["w"] = n.width;
        j["h"] = n.height;
    } else {
        j["on"] = n.on;
    }
    return j;
}

PlatformNotice ReadNotice(const Json& j, const std::string& where) {
    using K = PlatformNotice::Kind;
    if (!j.is_object()) Refuse(where, "expected a notice object");
    PlatformNotice n;
    // Resize has to remain the last kind for this bound to cover the enum.
    n.kind = static_cast<K>(Integer(Member(j, "k", where), where + "/k", 0, static_cast<int>(K::Resize)));
    if (n.kind == K::Resize) {
        // The smallest size is 1 by 1, so a replay cannot hand the game a screen with a zero side.
        n.width =
            static_cast<int>(Integer(Member(j, "w", where), where + "/w", 1, ReplayFile::kMaxScreenPixels));
        n.height =
            static_cast<int>(Integer(Member(j, "h", where), where + "/h", 1, ReplayFile::kMaxScreenPixels));
    } else {
        n.on = Bool(Member(j, "on", where), where + "/on");
    }
    return n;
}

// Most of a recording's text comes from here, once per frame, which is why the keys are single
// letters and empty lists are left out. A frame of a sixtieth of a second without input is just
// its "d" member.
Json WriteFrame(const TimelineFrame& f) {
    // Widening the float to double loses nothing, and the JSON library prints enough digits to get
    // the same double back. The cast in ReadFrame therefore restores the exact delta, which the
    // replay clock depends on.
    Json j = {{"d", f.delta}};
    if (!f.notices.empty()) {
        Json& list = j["n"] = Json::array();
        for (const PlatformNotice& n : f.notices) list.push_back(WriteNotice(n));
    }
    if (!f.events.empty()) {
        Json& list = j["e"] = Json::array();
        for (const InputEvent& e : f.events) list.push_back(WriteEvent(e));
    }
    return j;
}

// An absent "n" or "e" leaves that list empty, matching WriteFrame. Notices and events keep their
// order within their own list; the order between a notice and an event is not stored.
TimelineFrame ReadFrame(const Json& j, const std::string& where) {
    if (!j.is_object()) Refuse(where, "expected a frame object");
    TimelineFrame f;
    // A frame's real time as the loops give it: never negative, never more than a second.
    f.delta = static_cast<float>(Number(Member(j, "d", where), where + "/d", 0.0, 1.0));
    if (const auto it = j.find("n"); it != j.end()) {
        const Json& list = Array(*it, where + "/n", ReplayFile::kMaxNoticesPerFrame);
        for (size_t i = 0; i < list.size(); ++i)
            f.notices.push_back(ReadNotice(list[i], where + "/n/" + std::to_string(i)));
    }
    if (const auto it = j.find("e"); it != j.end()) {
        const Json& list = Array(*it, where + "/e", ReplayFile::kMaxEventsPerFrame);
        for (size_t i = 0; i < list.size(); ++i)
            f.events.push_back(ReadEvent(list[i], where + "/e/" + std::to_string(i)));
    }
    return f;
}

// --- the store's values -------------------------------------------------------------------

Json WriteValue(const std::string& key, const PrefsStore::Value& value) {
    // The kind is written beside the value because JSON has one number type, and the store must
    // get back the same alternative it held: int 1 and float 1.0 are different values to it.
    if (const auto* i = std::get_if<int32_t>(&value)) return Json::array({key, "int", *i});
    if (const auto* f = std::get_if<float>(&value)) return Json::array({key, "float", *f});
    return Json::array({key, "string", std::get<std::string>(value)});
}

// Picks the variant's alternative by the stored kind, not by how the number looks, so ["k",
// "float", 3] gives 3.0f, while ["k", "int", 3.0] is refused by Integer.
std::pair<std::string, PrefsStore::Value> ReadValue(const Json& j, const std::string& where) {
    const Json& entry = Array(j, where, 3);
    if (entry.size() != 3) Refuse(where, "expected [key, kind, value]");
    std::string key = String(entry[0], where + "/0", 4096);
    const std::string kind = String(entry[1], where + "/1", 16);
    if (kind == "int")
        return {std::move(key),
                static_cast<int32_t>(Integer(entry[2], where + "/2", std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()))};
    if (kind == "float") {
        // The range is that of float, because casting a double beyond it, such as 1e300, is
        // undefined behaviour.
        const double v = Number(entry[2], where + "/2", -std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::max());
        return {std::move(key), static_cast<float>(v)};
    }
    if (kind == "string") return {std::move(key), String(entry[2], where + "/2")};
    Refuse(where + "/1", "the kind \"" + kind + "\" is none of int, float, string");
}

// Builds the whole ReplayFile or throws. Format and version come first, so that a foreign file or
// one of another format version is refused for that reason and not for some field that differs.
ReplayFile ReadAll(const Json& root) {
    if (!root.is_object()) Refuse("/", "expected a JSON object");
    // Members of the root are looked up with an empty path, while the value checks get the full
    // one, such as "/format".
    if (String(Member(root, "format", ""), "/format", 64) != ReplayFile::kFormat)
        Refuse("/format", "not a hideseek replay");
    const int64_t version = Integer(Member(root, "formatVersion", ""), "/formatVersion", 0, 1 << 20);
    if (version != ReplayFile::kFormatVersion)
        Refuse("/formatVersion", "version " + std::to_string(version) +
                                     " of the replay format; this game reads " +
                                     std::to_string(ReplayFile::kFormatVersion));
    ReplayFile r;
    r.gameVersion = String(Member(root, "gameVersion", ""), "/gameVersion", 256);
    r.dataFingerprint = String(Member(root, "dataFingerprint", ""), "/dataFingerprint", 256);
    // The upper bound is 4294967295, which fits in Integer's int64_t, so the cast keeps each seed
    // unchanged.
    r.seed = static_cast<uint32_t>(
        Integer(Member(root, "seed", ""), "/seed", 0, std::numeric_limits<uint32_t>::max()));
    // Years 1970 to 9999.
    r.clockStartMs = Integer(Member(root, "clockStartMs", ""), "/clockStartMs", 0, 253402300799000);
    r.localOffsetMinutes = static_cast<int32_t>(
        Integer(Member(root, "localOffsetMinutes", ""), "/localOffsetMinutes", -24 * 60, 24 * 60));

    const Json& launch = Member(root, "launch", "");
    if (!launch.is_object()) Refuse("/launch", "expected an object");
    // The words are checked here because ReplaySession::Options treats anything but "match" as
    // play, and anything but "hunter" as hider.
    r.launch.command = String(Member(launch, "command", "/launch"), "/launch/command", 32);
    if (r.launch.command != "play" && r.launch.command != "match")
        Refuse("/launch/command", "\"" + r.launch.command + "\" is neither play nor match");
    r.launch.sandbox = String(Member(launch, "sandbox", "/launch"), "/launch/sandbox", 64);
    r.launch.popup = String(Member(launch, "popup", "/launch"), "/launch/popup", 64);
    r.launch.map = String(Member(launch, "map", "/launch"), "/launch/map", 256);
    r.launch.level =
        static_cast<int32_t>(Integer(Member(launch, "level", "/launch"), "/launch/level", 0, 1000000));
    r.launch.skill =
        static_cast<float>(Number(Member(launch, "skill", "/launch"), "/launch/skill", 0.0, 1.0));
    r.launch.clockOffsetHours = Number(Member(launch, "clockOffsetHours", "/launch"),
                                       "/launch/clockOffsetHours", -87840000.0, 87840000.0);
    // From here on the launch members may be absent; the defaults in Launch then stand. A member
    // added later has to be read the same way, or recordings without it would be refused unless
    // the format version changes.
    if (launch.contains("autoplay")) r.launch.autoplay = Bool(launch["autoplay"], "/launch/autoplay");
    if (launch.contains("levels"))
        r.launch.levels = static_cast<int32_t>(Integer(launch["levels"], "/launch/levels", 0, 1000000));
    if (launch.contains("role")) r.launch.role = String(launch["role"], "/launch/role", 16);
    // This runs for an absent role as well, and the default "hider" passes it.
    if (r.launch.role != "hider" && r.launch.role != "hunter")
        Refuse("/launch/role", "\"" + r.launch.role + "\" is neither hider nor hunter");
    if (launch.contains("collectMode"))
        r.launch.collectMode = Bool(launch["collectMode"], "/launch/collectMode");

    const Json& start = Member(root, "startRecord", "");
    if (!start.is_object()) Refuse("/startRecord", "expected an object");
    const Json& prefs = Array(Member(start, "prefs", "/startRecord"), "/startRecord/prefs", 1u << 20);
    for (size_t i = 0; i < prefs.size(); ++i)
        r.prefs.push_back(ReadValue(prefs[i], "/startRecord/prefs/" + std::to_string(i)));
    const Json& services = Member(start, "services", "/startRecord");
    if (!services.is_object()) Refuse("/startRecord/services", "expected an object");
    r.serviceMeta =
        ReadPairs(Member(services, "meta", "/startRecord/services"), "/startRecord/services/meta");
    r.configFetched =
        ReadPairs(Member(services, "fetched", "/startRecord/services"), "/startRecord/services/fetched");
    r.configActive =
        ReadPairs(Member(services, "active", "/startRecord/services"), "/startRecord/services/active");

    // The count is limited before reserve, so the memory set aside is bounded by kMaxFrames and by
    // the entries actually present in the text.
    const Json& frames = Array(Member(root, "frames", ""), "/frames", ReplayFile::kMaxFrames);
    r.frames.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        r.frames.push_back(ReadFrame(frames[i], "/frames/" + std::to_string(i)));
    // The presence of "endRecord" is what marks a finished run. An empty string still counts as
    // finished, since a run may leave no record; only a missing member means a checkpoint.
    r.finished = root.contains("endRecord");
    if (r.finished) r.endRecord = String(root["endRecord"], "/endRecord");
    return r;
}
}  // namespace

// Writes the members that ReadAll requires, plus the optional launch members, whatever their
// values. Only "endRecord" depends on the state of the run.
std::string ReplayFile::ToJson() const {
    Json root = {{"format", kFormat},
                 {"formatVersion", kFormatVersion},
                 {"gameVersion", gameVersion},
                 {"dataFingerprint", dataFingerprint},
                 {"seed", seed},
                 {"clockStartMs", clockStartMs},
                 {"localOffsetMinutes", localOffsetMinutes}};
    // The library turns a braced list whose entries are all pairs led by a string into an object,
    // so these nested braces become objects, while the lists built with Json::array stay lists.
    root["launch"] = {{"command", launch.command},
                      {"sandbox", launch.sandbox},
                      {"popup", launch.popup},
                      {"map", launch.map},
                      {"level", launch.level},
                      {"skill", launch.skill},
                      {"clockOffsetHours", launch.clockOffsetHours},
                      {"autoplay", launch.autoplay},
                      {"levels", launch.levels},
                      {"role", launch.role},
                      {"collectMode", launch.collectMode}};
    Json prefList = Json::array();
    for (const auto& [key, value] : prefs) prefList.push_back(WriteValue(key, value));
    root["startRecord"] = {{"prefs", prefList},
                           {"services",
                            {{"meta", WritePairs(serviceMeta)},
                             {"fetched", WritePairs(configFetched)},
                             {"active", WritePairs(configActive)}}}};
    Json frameList = Json::array();
    for (const TimelineFrame& f : frames) frameList.push_back(WriteFrame(f));
    root["frames"] = std::move(frameList);
    // A checkpoint leaves the member out; writing it empty would make ReadAll take the run for a
    // finished one.
    if (finished) root["endRecord"] = endRecord;
    // Strings that are not UTF-8 (a store's value can be any bytes) are written replaced, not refused.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The library's parser is asked not to throw, so bad syntax comes back as a discarded value. The
// catch blocks below serve the step after it, where ReadAll refuses well-formed JSON with the
// wrong contents.
std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error) {
    error.clear();
    // The parser's own depth is bounded by the text; our documents are a few levels deep.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON text";
        return std::nullopt;
    }
    try {
        return ReadAll(root);
    } catch (const Bad& bad) {
        error = bad.what;
    } catch (const Json::exception& e) {
        // Covers errors the JSON library itself raises while values are taken out, so they too
        // reach the caller as text.
        error = e.what();
    }
    return std::nullopt;
}

// Puts the file's name before each error, for example "run.json: not a usable replay: /frames/3/d:
// expected a number". The size is tested before reading because the whole text is held in memory.
std::optional<ReplayFile> ReplayFile::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::string name = file.string();
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = name + ": not a replay file (no such file, or a folder)";
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // On failure file_size returns the largest possible value, so ec is asked first when choosing
    // the message. The limit is 1 << 30 bytes, one gibibyte, and a file of exactly that size
    // passes.
    if (ec || size > kMaxFileBytes) {
        error = name + ": " + (ec ? ec.message() : "larger than any replay the game writes");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // A file that could not be opened has its fail bit set without end of file, and is caught
    // here.
    if (!in && !in.eof()) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    auto parsed = Parse(buffer.str(), error);
    if (!parsed) error = name + ": not a usable replay: " + error;
    return parsed;
}

// The rename comes last, so until then an earlier file at this path, such as the previous
// checkpoint, stays complete. The temporary file is in the same folder, as a rename generally
// cannot cross file systems.
bool ReplayFile::Write(const std::filesystem::path& file, std::string& error) const {
    const std::filesystem::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson();
        // Closing flushes what is still buffered, so the stream is tested after it; a full disk
        // may show up only then.
        out.close();
        if (!out) {
            error = file.string() + ": cannot be written";
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is taken before the removal below, which reuses ec and would overwrite the
        // reason.
        error = file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
