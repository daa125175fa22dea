// Bad state graphs are reported line by line with the file and the JSON pointer, and unusable.
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"

namespace {

constexpr const char* kFile = "anim/bad.json";

// Wraps state objects in a graph with fixed parameters and the entry "Idle". The states go in
// without their brackets, separated by commas; the extra text lands after the closed array, so it
// must start with a comma of its own. Parameter order matters to the tests that index it: Running
// is 0, Go is 1 and Lives is 2.
std::string Graph(const std::string& states, const std::string& extra = "") {
    return R"({ "parameters": [ { "name": "Running", "type": "float" }, { "name": "Go", "type": "trigger" },
                               { "name": "Lives", "type": "int", "default": 3 } ],
               "entry": "Idle", "states": [ )" +
           states + " ]" + extra + " }";
}
// A valid state that satisfies the entry, for cases whose mistake sits elsewhere in the graph.
const std::string kIdle = R"({ "name": "Idle", "length": 1, "loop": true })";

TEST(AnimatorControllerTest, BadGraphsGiveOneLineEachWithFileAndPointer) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // without the "<file>: " prefix
    };
    // Each graph carries one mistake, and the pointer counts array elements from zero. With two
    // copies of the idle state, for example, the second is the one blamed, as /states/1/name.
    // Cases that need other parameters or another entry spell out the whole graph, because the
    // helper fixes both.
    const std::vector<Case> cases = {
        {"transition to an unknown state",
         Graph(R"({ "name": "Idle", "length": 1, "transitions": [ { "to": "Nope", "exitTime": 1 } ] })"),
         "/states/0/transitions/0/to: unknown state \"Nope\""},
        {"condition on an unknown parameter", Graph(R"({ "name": "Idle", "length": 1,
                    "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Runing", "mode": "greater", "value": 1 } ] } ] })"),
         "/states/0/transitions/0/conditions/0/parameter: unknown parameter \"Runing\""},
        {"mode that does not fit the parameter",
         Graph(
             kIdle,
             R"(, "anyState": [ { "to": "Idle", "conditions": [ { "parameter": "Running", "mode": "equals", "value": 1 } ] } ])"),
         "/anyState/0/conditions/0/mode: mode \"equals\" does not apply to float parameter \"Running\""},
        {"float condition without a mode",
         Graph(
             kIdle,
             R"(, "anyState": [ { "to": "Idle", "conditions": [ { "parameter": "Running", "value": 1 } ] } ])"),
         "/anyState/0/conditions/0: missing member \"mode\": a float condition needs one of greater, less, "
         "atLeast, atMost"},
        {"comparison without a value",
         Graph(
             kIdle,
             R"(, "anyState": [ { "to": "Idle", "conditions": [ { "parameter": "Lives", "mode": "equals" } ] } ])"),
         "/anyState/0/conditions/0: missing member \"value\""},
        {"transition that would always fire",
         Graph(R"({ "name": "Idle", "length": 1, "transitions": [ { "to": "Idle" } ] })"),
         "/states/0/transitions/0: a transition needs a condition or an exit time"},
        {"zero length", Graph(R"({ "name": "Idle", "length": 0 })"),
         "/states/0/length: expected a number > 0, got 0"},
        {"event outside the pass",
         Graph(R"({ "name": "Idle", "length": 1, "events": [ { "name": "Step", "time": 1.5 } ] })"),
         "/states/0/events/0/time: expected a number in [0, 1], got 1.5"},
        {"unknown pose", Graph(R"({ "name": "Idle", "length": 1, "pose": "dance" })"),
         "/states/0/pose: expected a pose name, got \"dance\""},
        {"duplicate state", Graph(kIdle + ", " + kIdle), "/states/1/name: duplicate state \"Idle\""},
        {"unknown entry", R"({ "entry": "Walk", "states": [ )" + kIdle + " ] }",
         "/entry: unknown state \"Walk\""},
        {"bad parameter type",
         R"({ "parameters": [ { "name": "X", "type": "number" } ], "entry": "Idle", "states": [ )" + kIdle +
             " ] }",
         "/parameters/0/type: expected a parameter type (float, int, bool, trigger) name, got \"number\""},
        {"duplicate parameter",
         R"({ "parameters": [ { "name": "X", "type": "bool" }, { "name": "X", "type": "float" } ], "entry": "Idle", "states": [ )" +
             kIdle + " ] }",
         "/parameters/1/name: duplicate parameter \"X\""},
        {"no states", R"({ "entry": "Idle", "states": [] })", "/states: expected at least one state"},
    };
    for (const Case& c : cases) {
        // A fresh collector per case keeps the lines of one bad graph from satisfying the check of
        // the next.
        AssetErrors errors;
        auto graph = AnimatorController::Parse(c.text, kFile, errors);
        EXPECT_EQ(graph, nullptr) << c.what;
        const std::string expected = std::string(kFile) + ": " + c.error;
        // The whole line has to match, file prefix included, but it may stand among others:
        // further errors that follow from the same mistake do not fail the case. The full report
        // is printed on a mismatch to show what was said instead.
        EXPECT_NE(std::find(errors.Errors().begin(), errors.Errors().end(), expected), errors.Errors().end())
            << c.what << "\nwanted: " << expected << "\ngot:\n"
            << errors.Report();
    }
}

TEST(AnimatorControllerTest, UnreadableFilesAndTextAreReported) {
    AssetErrors errors;
    // The text ends inside an open array, so this fails as JSON before there is any graph to
    // check.
    EXPECT_EQ(AnimatorController::Parse("{ \"states\": [", kFile, errors), nullptr);
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_EQ(errors.Errors()[0].rfind(std::string(kFile) + ":1:", 0), 0u) << errors.Errors()[0];

    AssetErrors missing;
    AssetDatabase database(HS_SOURCE_DIR "/assets");
    // This goes through the real assets folder, so no file of this name may be added there.
    EXPECT_EQ(AnimatorController::Load(database, "anim/none.json", missing), nullptr);
    ASSERT_EQ(missing.Errors().size(), 1u);
    EXPECT_NE(missing.Errors()[0].find("anim/none.json"), std::string::npos) << missing.Errors()[0];
}

TEST(AnimatorControllerTest, ReadsStatesTransitionsAndDefaults) {
    AssetErrors errors;
    // The events are written in reverse, B at 0.75 before A at 0.25, so that the order checked
    // below can come only from sorting. Idle also refers to Hit before Hit is defined, which
    // requires names to be resolved once all states are known.
    auto graph = AnimatorController::Parse(Graph(R"(
        { "name": "Idle", "length": 2, "loop": true, "pose": "idle",
          "events": [ { "name": "B", "time": 0.75 }, { "name": "A", "time": 0.25 } ],
          "transitions": [ { "to": "Hit", "conditions": [ { "parameter": "Go" }, { "parameter": "Lives", "mode": "less", "value": 1 } ] } ] },
        { "name": "Hit", "length": 0.5, "speed": 2, "transitions": [ { "to": "Idle", "exitTime": 1, "blend": 0 } ] })"),
                                           kFile, errors);
    ASSERT_NE(graph, nullptr) << errors.Report();
    ASSERT_EQ(graph->states().size(), 2u);
    const AnimatorState& idle = graph->states()[0];
    EXPECT_EQ(idle.clip, "Idle") << "the clip defaults to the state's name";
    EXPECT_EQ(idle.pose, PoseMotion::Idle);
    ASSERT_EQ(idle.events.size(), 2u);
    EXPECT_EQ(idle.events[0].name, "A") << "events are kept in time order";
    const AnimatorTransition& toHit = idle.transitions.at(0);
    // A target is stored as an index into the states, not as a name; Hit is the second state, so
    // 1.
    EXPECT_EQ(toHit.to, 1);
    // The transition to Hit gives no blend, so this is the default.
    EXPECT_FLOAT_EQ(toHit.blend, 0.1f);
    ASSERT_EQ(toHit.conditions.size(), 2u);
    // A condition on a trigger needs no mode and gets its own; a float condition without one is an
    // error, as the bad graphs show.
    EXPECT_EQ(toHit.conditions[0].mode, AnimatorConditionMode::Trigger);
    EXPECT_EQ(toHit.conditions[1].mode, AnimatorConditionMode::Less);
    EXPECT_EQ(graph->states()[1].transitions.at(0).exitTime, 1.f);
    // Index 2 is Lives, the one parameter of the helper's graph that declares a default.
    EXPECT_EQ(graph->parameters().at(2).defaultInt, 3);
    EXPECT_EQ(graph->FindState("Hit"), 1);
}

}  // namespace
