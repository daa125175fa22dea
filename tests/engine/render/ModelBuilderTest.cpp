/*
 * Loads the shipped hunter from the source tree, builds it under a game object and checks the
 * result: parts nested as named transforms, a shadow radius on the root and a head high enough for
 * the scaled figure.
 */
#include "engine/render/ModelBuilder.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "support/EngineFixture.h"

using ModelBuilderTest = EngineFixture;

TEST_F(ModelBuilderTest, ACharacterBecomesNamedPartsWithResolvedColours) {
    ModelLibrary library(std::filesystem::path(HS_SOURCE_DIR) / "assets");
    AssetErrors errors;
    auto hunter = library.Load("models/outfits/hunter/Default", errors);
    ASSERT_TRUE(hunter) << errors.Report();
    GameObject* root = GameObject::Create("Hunter");
    MeshRenderer* rootRenderer = ModelBuilder::Build(*root, *hunter);
    EXPECT_GT(rootRenderer->blobShadowRadius(), 0.2f);
    // The hunter is scaled up on a holder, so the root keeps the caller's scale.
    EXPECT_EQ(root->transform()->localScale(), Vec3(1.f));
    Transform* head = root->transform()->Find("Model/Hips/Torso/Head");
    ASSERT_NE(head, nullptr);
    auto* renderer = head->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // An empty slot means that the colour was already resolved while building.
    for (const ModelPrimitive& p : renderer->primitives()) EXPECT_TRUE(p.slot.empty());
    EXPECT_GT(head->position().y, 1.6f) << "a big hunter";
    // Set on the root and checked on the head, so it must travel down the hierarchy.
    MeshRenderer::SetAlphaInChildren(*root, 0.3f);
    EXPECT_TRUE(renderer->IsTransparent());
}
