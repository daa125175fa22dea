/*
 * Turns a JSON state graph into an AnimatorController and looks up its parameters and states. Load
 * and Parse each open a document, hand it to Read, and give the result out only if no error was
 * added meanwhile. Read collects the state names first, then fills the parameters, states,
 * any-state transitions and entry through one AnimatorGraphReader. References by name become
 * indices into the stored vectors, so the order of those vectors must not change afterwards.
 * Problems are added to the error list while reading goes on, so one run can report several.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"

namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<AnimatorParameterType> ParseType(std::string_view name) {
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

struct ModeName {
    AnimatorConditionMode mode;
    std::string_view name;
};
// Used in both directions: ParseMode goes from name to mode, ModeText from mode to name for error
// text. A mode left out of the table cannot be parsed and prints as "?".
constexpr ModeName kModes[] = {
    {AnimatorConditionMode::Greater, "greater"}, {AnimatorConditionMode::Less, "less"},
    {AnimatorConditionMode::AtLeast, "atLeast"}, {AnimatorConditionMode::AtMost, "atMost"},
    {AnimatorConditionMode::Equals, "equals"},   {AnimatorConditionMode::NotEqual, "notEqual"},
    {AnimatorConditionMode::True, "true"},       {AnimatorConditionMode::False, "false"},
    {AnimatorConditionMode::Trigger, "trigger"},
};

std::optional<AnimatorConditionMode> ParseMode(std::string_view name) {
    for (const auto& m : kModes)
        if (m.name == name) return m.mode;
    return std::nullopt;
}
std::string_view ModeText(AnimatorConditionMode mode) {
    for (const auto& m : kModes)
        if (m.mode == mode) return m.name;
    return "?";
}

const EnumNames<AnimatorParameterType> kTypeNames{
    "parameter type (float, int, bool, trigger)", ParseType, {}};
const EnumNames<PoseMotion> kPoseNames{"pose", ParsePoseMotion, {}};

// The modes are declared comparisons first (floats take the first four, ints the first six).
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            // Equals is 4 and AtMost 3, so "equals" fails here but passes the int test below,
            // where the limit is NotEqual, 5.
            return mode <= AnimatorConditionMode::AtMost;
        case AnimatorParameterType::Int:
            return mode <= AnimatorConditionMode::NotEqual;
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::True || mode == AnimatorConditionMode::False;
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::Trigger;
    }
    return false;
}

bool IsComparison(AnimatorConditionMode mode) { return mode <= AnimatorConditionMode::NotEqual; }

// Transitions may name states written further down, so the names are known before any is read.
// Items that are not objects are skipped here exactly as the reader skips them.
std::vector<std::string> StateNames(const nlohmann::json& root) {
    std::vector<std::string> names;
    if (!root.is_object()) return names;
    auto it = root.find("states");
    if (it == root.end() || !it->is_array()) return names;
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        auto name = item.find("name");
        // A nameless state still takes a slot, so that positions here equal positions in the
        // stored states. With Idle, an object without a name, and Run, the list is Idle, "", Run,
        // and Run keeps index 2.
        names.push_back(name != item.end() && name->is_string() ? name->get<std::string>() : std::string());
    }
    return names;
}

}  // namespace

// Fills the Data of one controller, one JSON object per call. Conditions are checked against the
// parameters already stored, so every Parameter call must come before the first State or
// Transition call. State targets are checked against the name list given to the constructor
// instead, which lets them point forward.
class AnimatorGraphReader {
public:
    AnimatorGraphReader(AnimatorController::Data& data, std::vector<std::string> stateNames)
        : _data(data), _stateNames(std::move(stateNames)) {}

    void Parameter(JsonReader& p) {
        p.WarnUnknownMembers({"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = p.String("name", TextRule::NonEmpty);
        parameter.id = Animator::StringToHash(parameter.name);
        parameter.type = p.Enum("type", kTypeNames);
        // The type decides which default field is filled and how "default" is read; the fields of
        // the other types keep their initial values.
        switch (parameter.type) {
            case AnimatorParameterType::Float:
                parameter.defaultFloat = p.FloatOr("default", 0.f);
                break;
            case AnimatorParameterType::Int:
                parameter.defaultInt = p.IntOr("default", 0);
                break;
            case AnimatorParameterType::Bool:
                parameter.defaultBool = p.BoolOr("default", false);
                break;
            case AnimatorParameterType::Trigger:
                if (p.Has("default")) p.AddWarning("a trigger has no default; \"default\" is ignored");
                break;
        }
        // Nameless parameters skip the comparison, so two of them are not reported as duplicates
        // of each other.
        if (!parameter.name.empty()) {
            for (const auto& other : _data.parameters) {
                if (other.name == parameter.name) {
                    p.AddError("name", "duplicate parameter " + Quote(parameter.name));
                    return;
                }
                // FindParameter searches by id and stops at the first match, so a second parameter
                // with the same hash could never be reached through it.
                if (other.id == parameter.id) {
                    p.AddError("name", "parameter " + Quote(parameter.name) + " has the same id as " +
                                           Quote(other.name) + "; rename one of them");
                    return;
                }
            }
        }
        _data.parameters.push_back(std::move(parameter));
    }

    void State(JsonReader& s) {
        s.WarnUnknownMembers({"name", "clip", "length", "loop", "speed", "pose", "events", "transitions"});
        AnimatorState state;
        state.name = s.String("name", TextRule::NonEmpty);
        state.id = Animator::StringToHash(state.name);
        // A duplicate is reported but the state is still stored: dropping it would shift all later
        // states away from their positions in _stateNames, which transitions and the entry use as
        // indices.
        for (const auto& other : _data.states)
            if (!state.name.empty() && other.name == state.name)
                s.AddError("name", "duplicate state " + Quote(state.name));
        state.clip = s.StringOr("clip", state.name);
        state.length = s.Float("length", ValueRange::Above(0.0));
        state.loop = s.BoolOr("loop", false);
        state.speed = s.FloatOr("speed", 1.f, ValueRange::AtLeast(0.0));
        state.pose = s.EnumOr("pose", PoseMotion::None, kPoseNames);
        s.OptionalObjects("events", [&](JsonReader& e) {
            e.WarnUnknownMembers({"name", "time"});
            AnimatorStateEvent event;
            event.name = e.String("name", TextRule::NonEmpty);
            event.time = e.Float("time", ValueRange::Unit());
            state.events.push_back(std::move(event));
        });
        // Events may be written in any order; the stable sort keeps those with equal times in the
        // order of the file.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        s.OptionalObjects("transitions", [&](JsonReader& t) {
            if (auto transition = Transition(t, false)) state.transitions.push_back(std::move(*transition));
        });
        _data.states.push_back(std::move(state));
    }

    // Reads on past an unknown target so that problems in the other members are reported too, and
    // returns nothing only at the end. It serves both a state's own transitions and the any-state
    // list; anyState only decides whether "toSelf" draws a warning.
    std::optional<AnimatorTransition> Transition(JsonReader& t, bool anyState) {
        t.WarnUnknownMembers({"to", "blend", "exitTime", "toSelf", "conditions"});
        AnimatorTransition transition;
        const std::string to = t.String("to", TextRule::NonEmpty);
        const int32_t target = StateIndex(to);
        if (!to.empty() && target < 0) t.AddError("to", "unknown state " + Quote(to));
        transition.to = std::max(target, 0);
        transition.blend = t.FloatOr("blend", 0.1f, ValueRange::AtLeast(0.0));
        // Left unset when absent, which is not the same as 0: without an exit time the check below
        // demands a condition, while an exit time of 0 satisfies it.
        if (t.Has("exitTime")) transition.exitTime = t.FloatOr("exitTime", 0.f, ValueRange::AtLeast(0.0));
        transition.toSelf = t.BoolOr("toSelf", true);
        if (!anyState && t.Has("toSelf")) t.AddWarning("\"toSelf\" applies to any-state transitions only");
        t.OptionalObjects("conditions", [&](JsonReader& c) {
            if (auto condition = Condition(c)) transition.conditions.push_back(*condition);
        });
        // Looks at the JSON, not at transition.conditions: an entry that Condition rejected is
        // missing from the vector, and testing that would add a second, misleading message.
        const bool noConditions = !t.Has("conditions") || t.Json()["conditions"].empty();
        if (noConditions && !transition.exitTime) {
            // It would fire on every evaluation: a state that can never be stayed in.
            t.AddError("a transition needs a condition or an exit time");
        }
        if (target < 0) return std::nullopt;
        return transition;
    }

    // Resolves the parameter first because its type decides which modes are allowed and which one
    // applies by default. Returns nothing when the parameter or mode cannot be used, and the
    // caller then leaves the condition out.
    std::optional<AnimatorCondition> Condition(JsonReader& c) {
        c.WarnUnknownMembers({"parameter", "mode", "value"});
        const std::string name = c.String("parameter", TextRule::NonEmpty);
        if (name.empty()) return std::nullopt;
        int32_t index = -1;
        for (size_t i = 0; i < _data.parameters.size(); ++i)
            if (_data.parameters[i].name == name) index = static_cast<int32_t>(i);
        if (index < 0) {
            c.AddError("parameter", "unknown parameter " + Quote(name));
            return std::nullopt;
        }
        const AnimatorParameterType type = _data.parameters[static_cast<size_t>(index)].type;
        AnimatorCondition condition;
        condition.parameter = index;
        if (c.Has("mode")) {
            const std::string text = c.String("mode");
            const auto mode = ParseMode(text);
            if (!mode) {
                if (!text.empty() || c.Json()["mode"].is_string())
                    c.AddError("mode",
                               "expected a condition mode (greater, less, atLeast, atMost, equals, "
                               "notEqual, true, false, trigger), got " +
                                   Quote(text));
                return std::nullopt;
            }
            condition.mode = *mode;
            if (!ModeFits(condition.mode, type)) {
                c.AddError("mode", "mode " + Quote(ModeText(condition.mode)) + " does not apply to " +
                                       std::string(ToString(type)) + " parameter " + Quote(name));
                return std::nullopt;
            }
        } else if (type == AnimatorParameterType::Trigger) {
            condition.mode = AnimatorConditionMode::Trigger;
        } else if (type == AnimatorParameterType::Bool) {
            condition.mode = AnimatorConditionMode::True;
        } else {
            // Float and int parameters have no default mode, so it must be written. For an int the
            // list ends in "equals, notEqual"; for a float it stops at atMost, in line with
            // ModeFits.
            c.AddError(std::string("missing member \"mode\": a ") + std::string(ToString(type)) +
                       " condition needs one of greater, less, atLeast, atMost" +
                       (type == AnimatorParameterType::Int ? ", equals, notEqual" : ""));
            return std::nullopt;
        }
        // The value is read as a float for int parameters too. For the other modes threshold stays
        // 0.
        if (IsComparison(condition.mode)) condition.threshold = c.Float("value");
        return condition;
    }

    // Searches the names gathered up front, not the stored states, so it also finds a state that
    // has not been read yet. With duplicate names the first one wins; -1 means no match.
    int32_t StateIndex(std::string_view name) const {
        for (size_t i = 0; i < _stateNames.size(); ++i)
            if (_stateNames[i] == name) return static_cast<int32_t>(i);
        return -1;
    }

private:
    AnimatorController::Data& _data;
    std::vector<std::string> _stateNames;
};

std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

AnimatorController AnimatorController::Read(JsonReader& reader) {
    AnimatorController controller;
    reader.WarnUnknownMembers({"parameters", "entry", "states", "anyState"});
    AnimatorGraphReader graph(controller._data, StateNames(reader.Json()));
    // Parameters first, wherever they are written: conditions refer to them.
    reader.OptionalObjects("parameters", [&](JsonReader& p) { graph.Parameter(p); });
    // Tells an empty list from a missing or wrongly typed one, so that "expected at least one
    // state" is added only when there is a real array.
    const bool hasStates =
        reader.Json().is_object() && reader.Json().contains("states") && reader.Json()["states"].is_array();
    reader.Objects("states", [&](JsonReader& s) { graph.State(s); });
    if (hasStates && controller._data.states.empty())
        reader.AddError("states", "expected at least one state");
    reader.OptionalObjects("anyState", [&](JsonReader& t) {
        if (auto transition = graph.Transition(t, true))
            controller._data.anyState.push_back(std::move(*transition));
    });
    const std::string entry = reader.String("entry", TextRule::NonEmpty);
    if (!entry.empty()) {
        const int32_t index = graph.StateIndex(entry);
        if (index < 0) reader.AddError("entry", "unknown state " + Quote(entry));
        // An unknown entry falls back to 0, so the index is never negative; the error just added
        // still makes Load and Parse return null.
        controller._data.entry = std::max(index, 0);
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const AssetDatabase& database,
                                                                   std::string_view relativePath,
                                                                   AssetErrors& errors) {
    AssetHandle asset = database.ReadJson(relativePath, errors);
    if (!asset) return nullptr;
    // The list may already hold errors from other assets, so only growth counts: 3 before and 3
    // after returns the controller, 3 before and 4 after returns null.
    const size_t before = errors.Errors().size();
    JsonReader reader(asset, errors);
    auto controller = std::make_shared<const AnimatorController>(Read(reader));
    return errors.Errors().size() == before ? controller : nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string_view file,
                                                                    AssetErrors& errors) {
    const size_t before = errors.Errors().size();
    auto document = JsonReader::Parse(text, file, errors);
    if (!document) return nullptr;
    JsonReader reader(*document, std::string(file), errors);
    auto controller = std::make_shared<const AnimatorController>(Read(reader));
    return errors.Errors().size() == before ? controller : nullptr;
}

int32_t AnimatorController::FindParameter(int32_t id) const {
    for (size_t i = 0; i < _data.parameters.size(); ++i)
        if (_data.parameters[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

// Compares the stored states, unlike AnimatorGraphReader::StateIndex, and so gives complete
// answers only once reading is done.
int32_t AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _data.states.size(); ++i)
        if (_data.states[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t AnimatorController::FindState(int32_t id) const {
    for (size_t i = 0; i < _data.states.size(); ++i)
        if (_data.states[i].id == id) return static_cast<int32_t>(i);
    return -1;
}
