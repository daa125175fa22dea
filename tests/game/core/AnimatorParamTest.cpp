// The game's animator ids are the ids of the exact parameter names, and the shipped character
// graph defines each of them with the kind the game uses.
#include "game/core/AnimatorParam.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"

namespace {

TEST(AnimatorParamTest, IdsAreTheHashesOfTheExactNames) {
    struct Case {
        int32_t id;
        const char* name;
    };
    const Case cases[] = {
        {AnimatorParam::Run, "Running"},
        {AnimatorParam::JumpStart, "Jump Start"},
        {AnimatorParam::JumpEnd, "Jump End"},
        {AnimatorParam::Take, "Take"},
        {AnimatorParam::Eat, "Eat"},
        {AnimatorParam::GetCaught, "Get Caught"},
        {AnimatorParam::Throw, "Throw"},
        {AnimatorParam::Loading, "Loading"},
        {AnimatorParam::Disappointed, "Disappointed"},
        {AnimatorParam::Victory, "Victory"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.id, Animator::StringToHash(c.name)) << c.name;
    EXPECT_NE(Animator::StringToHash("Jump Start"), Animator::StringToHash("JumpStart")) << "blanks count";
    // The hash is fixed (32-bit FNV-1a), so ids kept anywhere stay valid across builds.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int32_t>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int32_t>(0xe40c292cu));
}

TEST(AnimatorParamTest, ShippedCharacterGraphServesEveryParameter) {
    AssetDatabase database(HS_SOURCE_DIR "/assets");
    AssetErrors errors;
    auto graph = AnimatorController::Load(database, "anim/character.json", errors);
    ASSERT_NE(graph, nullptr) << errors.Report();
    EXPECT_EQ(AnimatorParam::Mismatches(*graph), std::vector<std::string>{});

    AssetErrors other;
    auto partial = AnimatorController::Parse(
        R"({ "parameters": [ { "name": "Running", "type": "bool" } ], "entry": "A", "states": [ { "name": "A", "length": 1 } ] })",
        "partial.json", other);
    ASSERT_NE(partial, nullptr) << other.Report();
    const auto lines = AnimatorParam::Mismatches(*partial);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "parameter \"Running\" is a bool, the game uses a float");
    EXPECT_EQ(lines[1], "no parameter \"Jump Start\" (AnimatorParam::JumpStart)");
}

}  // namespace
