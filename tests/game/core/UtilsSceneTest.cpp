// Utils' scene operations: destroying children, layers down a hierarchy.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/core/Utils.h"
#include "support/EngineFixture.h"

namespace {

// Map holds Room and Door, and Room holds Chair, so a test can tell a branch from its sibling and
// a child from a grandchild.
class UtilsSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Map");
        child = GameObject::Create("Room", root->transform());
        grandchild = GameObject::Create("Chair", child->transform());
        other = GameObject::Create("Door", root->transform());
    }
    GameObject *root = nullptr, *child = nullptr, *grandchild = nullptr, *other = nullptr;
};

TEST_F(UtilsSceneTest, DestroyChildrenKeepsTheParentAndTakesEffectAtTheEndOfTheFrame) {
    // Ref handles turn false once their object is destroyed, so they can be tested after Step,
    // when the raw child pointers may no longer be used.
    Ref<GameObject> r = root, c = child, g = grandchild, o = other;
    Utils::DestroyChildren(root->transform());
    EXPECT_TRUE(c) << "deferred to the end of the frame";
    Step();
    EXPECT_TRUE(r);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_FALSE(o);
    EXPECT_EQ(root->transform()->childCount(), 0);
    // A null parent must be tolerated; returning at all is the check.
    Utils::DestroyChildren(nullptr);
}

TEST_F(UtilsSceneTest, LayerOperationsPutTheWholeHierarchyOnTheNamedLayer) {
    const int water = LayerMask::NameToLayer("Water");
    Utils::SetLayerRecursively(child->transform(), "Water");
    EXPECT_EQ(child->layer(), water);
    EXPECT_EQ(grandchild->layer(), water);
    // The parent and the sibling branch stay on layer 0: the change goes downwards only.
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(other->layer(), 0);

    Utils::ChangeLayersRecursively(root->transform(), "UI");
    for (GameObject* go : {root, child, grandchild, other})
        EXPECT_EQ(go->layer(), LayerMask::NameToLayer("UI"));

    LogCapture log;
    Utils::SetLayerRecursively(root->transform(), "No Such Layer");
    // One error for the call, not one for each of the four objects.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(grandchild->layer(), LayerMask::NameToLayer("UI")) << "an unknown name changes nothing";
}

}  // namespace
