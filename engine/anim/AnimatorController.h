#pragma once
// A state graph as designers write it (assets/anim/*.json), read once and shared read-only by
// every Animator that plays it (hold it by shared_ptr). The format:
//
//   { "parameters": [ { "name": "Running", "type": "float", "default": 0 },   // float|int|bool|trigger
//                     { "name": "Victory", "type": "trigger" } ],
//     "entry": "Idle",
//     "states": [ { "name": "Run", "clip": "run", "length": 0.6, "loop": true, "speed": 1,
//                   "pose": "run",                                              // ProceduralPose.h
//                   "events": [ { "name": "FootstepLeft", "time": 0.25 } ],     // normalised, [0, 1]
//                   "transitions": [ { "to": "Idle", "blend": 0.15, "exitTime": 1,
//                                      "conditions": [ { "parameter": "Running", "mode": "atMost",
//                                                        "value": 0.1 } ] } ] } ],
//     "anyState": [ { "to": "Victory", "conditions": [ { "parameter": "Victory" } ] } ] }
//
// Condition modes: greater, less, atLeast, atMost (float, int); equals, notEqual (int);
// true, false (bool, default true); trigger (trigger, the default and only mode). A transition
// needs a condition or an exit time. "blend" is a cross-fade in seconds (default 0.1);
// "exitTime" is the state's normalised time from which the transition may fire (1 = the end of
// the first pass). Any-state transitions may re-enter the state they lead to unless "toSelf" is
// false.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ProceduralPose.h"

class AssetDatabase;
class AssetErrors;
class JsonReader;

enum class AnimatorParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode : int32_t {
    Greater = 0,
    Less = 1,
    AtLeast = 2,
    AtMost = 3,
    Equals = 4,
    NotEqual = 5,
    True = 6,
    False = 7,
    Trigger = 8,
};

std::string_view ToString(AnimatorParameterType type);  // "float", "int", "bool", "trigger"

struct AnimatorParameter {
    std::string name;
    int32_t id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int32_t parameter = 0;  // index into parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0.f;  // compared with float and int values
};

struct AnimatorTransition {
    int32_t to = 0;                 // index into states()
    float blend = 0.1f;             // seconds
    std::optional<float> exitTime;  // normalised time of the source state
    bool toSelf = true;             // any-state only: may re-enter the state it leads to
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateEvent {
    std::string name;
    float time = 0.f;  // normalised, [0, 1]: 0 fires as a pass starts, 1 as it ends
};

struct AnimatorState {
    std::string name;
    int32_t id = 0;      // Animator::StringToHash(name)
    std::string clip;    // what the state plays, for tools and logs
    float length = 1.f;  // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.f;  // multiplies the animator's speed
    PoseMotion pose = PoseMotion::None;
    std::vector<AnimatorStateEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    // Reads a graph; every problem goes to the reader's errors with its file and JSON pointer.
    // The result is usable only when no error was added.
    static AnimatorController Read(JsonReader& reader);
    // Reads `relativePath` in the data folder; null (and the problems in `errors`) when unusable.
    static std::shared_ptr<const AnimatorController> Load(const AssetDatabase& database,
                                                          std::string_view relativePath, AssetErrors& errors);
    // The same from text, for tools and tests; `file` names it in error lines.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view file,
                                                           AssetErrors& errors);

    const std::vector<AnimatorParameter>& parameters() const { return _data.parameters; }
    const std::vector<AnimatorState>& states() const { return _data.states; }
    const std::vector<AnimatorTransition>& anyState() const { return _data.anyState; }
    int32_t entryState() const { return _data.entry; }  // index into states()

    int32_t FindParameter(int32_t id) const;  // index, -1 when absent
    int32_t FindState(std::string_view name) const;
    int32_t FindState(int32_t id) const;

private:
    friend class AnimatorGraphReader;
    struct Data {
        std::vector<AnimatorParameter> parameters;
        std::vector<AnimatorState> states;
        std::vector<AnimatorTransition> anyState;
        int32_t entry = 0;
    };
    Data _data;
};
