/*
 * Checks that a list of objects is switched on or off together, with null entries passed over in
 * lists of Ref and of raw pointers, and destroyed ones in the Ref list.
 */
#include "game/core/GameHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

namespace {

class GameHelperTest : public EngineFixture {};

TEST_F(GameHelperTest, SetActiveSwitchesEveryListedObjectAndSkipsAbsentOnes) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* gone = GameObject::Create("Gone");
    std::vector<Ref<GameObject>> refs{a, gone, nullptr, b};
    DestroyImmediate(gone);
    GameHelper::SetActive(refs, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // b is not listed here, so it stays off.
    std::vector<GameObject*> raw{a, nullptr};
    GameHelper::SetActive(raw, true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
