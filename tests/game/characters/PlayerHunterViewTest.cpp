// What the first-person hunter sees, headless on the one-room fixture map: the game camera is in
// the hunter's eyes while the start overlay still counts, and the two hands stand in the lower
// part of the view, one either side of the aim, whole on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/autoplay/MatchRunner.h"
#include "game/characters/PlayerHunter.h"
#include "game/match/GameController.h"
#include "game/match/MatchScreens.h"
#include "game/progression/HunterSkinManager.h"
#include "game/ui/HunterPlayScreen.h"
#include "support/GameFixture.h"

namespace {
class PlayerHunterViewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseOneRoomHouse();
    }
    GameController* Controller() { return GameController::Instance().get(); }
    PlayerHunter* Hunter() { return Controller() ? Controller()->playerHunter.get() : nullptr; }

    void StartHunting() {
        Boot();
        GameObject* go = GameObject::Create("MatchRunner");
        SceneManager::DontDestroyOnLoad(go);
        auto* runner = go->AddComponent<MatchRunner>();
        runner->options = {.map = "house", .level = 4};
        runner->print = [](const std::string&) {};
        ASSERT_TRUE(RunUntil(
            [&] { return Controller() && Controller()->CurrentStateName() == "GameControllerInitState"; },
            60 * 20));
        MatchScreens::Get().showRoleSelection = [this] { Controller()->SelectHunter(HunterSkin::Default); };
        ASSERT_TRUE(RunUntil([&] { return Hunter() != nullptr; }, 60 * 40));
    }
};

TEST_F(PlayerHunterViewTest, TheCountShowsTheHuntersOwnViewWithAHandEachSideLow) {
    StartHunting();
    // The overlay counts for 2.4 s from the screen's opening; the hunter comes 0.5 s in.
    RunFor(0.6f);
    ASSERT_TRUE(HunterPlayScreen::Instance());
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    Transform* eyes = Hunter()->FpvCam()->transform();
    EXPECT_LT(glm::length(camera->transform()->position() - eyes->position()), 0.02f)
        << "the game camera is in the eyes before the count ends";

    // Each hand's centre on screen, as a fraction of the screen (0..1 from the lower left).
    Transform* outfit = Hunter()->fpvSkinManager->CurrentSkin().animator->transform();
    std::vector<Vec2> hands;
    for (MeshRenderer* renderer : outfit->gameObject()->GetComponentsInChildren<MeshRenderer>(false)) {
        if (!renderer->enabled() || renderer->gameObject()->name().rfind("Hand", 0) != 0) continue;
        const Vec3 p = camera->WorldToScreenPoint(renderer->transform()->position());
        ASSERT_GT(p.z, camera->nearClipPlane())
            << renderer->gameObject()->name() << " is in front of the eyes";
        hands.push_back(Vec2(p.x / static_cast<float>(camera->pixelWidth()),
                             p.y / static_cast<float>(camera->pixelHeight())));
    }
    ASSERT_EQ(hands.size(), 2u) << "the two hands show, nothing else of the body";
    std::sort(hands.begin(), hands.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    for (const Vec2& hand : hands) {
        EXPECT_GT(hand.y, 0.1f) << "above the bottom edge";
        EXPECT_LT(hand.y, 0.4f) << "in the lower part of the view";
    }
    EXPECT_GT(hands[0].x, 0.1f);
    EXPECT_LT(hands[0].x, 0.4f) << "left of the aim";
    EXPECT_GT(hands[1].x, 0.6f);
    EXPECT_LT(hands[1].x, 0.9f) << "right of the aim";
}
}  // namespace
