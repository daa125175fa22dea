// The searching phase's screen as the hidden player sees it, on the one-room fixture map: the
// marker stands over the player's character wherever the camera looks from, the bot hunter's
// finds are announced, and both go once the player's hider is caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotEvents.h"
#include "game/characters/Player.h"
#include "game/core/ConfigManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/PropConfig.h"
#include "game/match/GameController.h"
#include "game/match/MatchScreens.h"
#include "game/ui/HunterSearchingScreen.h"
#include "support/GameFixture.h"

namespace {
class HunterSearchingScreenScenarioTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseOneRoomHouse();
        // A suspicious player is always among the hunter's targets.
        std::ofstream game(dataFolder / "config/game.json");
        game << R"({"maxOfflineRemindMinute": 720, "hunterIgnoreSusRate": 0, "cantHidePropRate": 0,
                   "botConfig": {"hideSuccessRate": 0.65},
                   "propHighlightProfile": {"outlineColor": "#FFD23F", "outlineWidth": 4.0}})";
    }
    GameController* Controller() { return GameController::Instance().get(); }
    bool InState(const char* name) { return Controller() && Controller()->CurrentStateName() == name; }
};

TEST_F(HunterSearchingScreenScenarioTest, TheMarkerFollowsThePlayerAndGoesWithTheAnnouncementsOnceCaught) {
    Boot();
    GameObject* go = GameObject::Create("MatchRunner");
    SceneManager::DontDestroyOnLoad(go);
    auto* runner = go->AddComponent<MatchRunner>();
    runner->options = {.map = "house", .level = 4, .skill = 0.f};
    runner->print = [](const std::string&) {};
    ASSERT_TRUE(RunUntil([&] { return InState("GameControllerInitState"); }, 60 * 20));
    // The player hides as the sofa, which fits the lounge only; the autopilot stands elsewhere.
    MatchScreens::Get().showRoleSelection = [this] {
        Controller()->SelectHider(Singleton<ConfigManager>::Instance()->gameCfg.propConfigGroup.Find("Sofa"));
    };
    ASSERT_TRUE(RunUntil([&] { return HunterSearchingScreen::Instance() != nullptr; }, 60 * 60));
    ASSERT_TRUE(InState("GameControllerSearchingState"));
    Player* player = Controller()->player.get();

    // Wherever the camera stands (it shakes as the door is smashed, then settles), the marker's
    // foot is on the point just above the player. The marker follows the camera of the frame
    // before, so frames where the camera moved are not compared.
    float worst = 0.f;
    int frames = 0, compared = 0;
    Transform* cam = Camera::main()->transform();
    Vec3 lastPosition = cam->position();
    Quat lastRotation = cam->rotation();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!player->IsAlive()) return true;
            EXPECT_TRUE(UiQuery::IsVisible("HunterSearchingScreen/Pointer"));
            const bool still = glm::distance(cam->position(), lastPosition) < 1e-5f &&
                               std::abs(glm::dot(cam->rotation(), lastRotation)) > 1.f - 1e-7f;
            lastPosition = cam->position();
            lastRotation = cam->rotation();
            const Vec3 scene = Camera::main()->WorldToScreenPoint(
                player->Trans()->position() + Vec3(0.f, HunterSearchingScreen::kPointerLift, 0.f));
            const Vec2 want = UiSystem::SceneToUi(Vec2(scene.x, scene.y));
            const Vec3 at = HunterSearchingScreen::Instance()->pointer->transform()->position();
            if (still && frames > 0) {
                worst = std::max(worst, glm::length(Vec2(want.x - at.x, want.y - at.y)));
                ++compared;
            }
            if (++frames == 30) BotEvents::Instance()->OnBotFoundHider.Dispatch("Mia");
            if (frames == 31) {
                EXPECT_EQ(UiQuery::TextOf("HunterSearchingScreen/FoundNotif"), "Mia\nFound!");
            }
            return false;
        },
        60 * 60))
        << "the player is caught";
    EXPECT_GT(frames, 31);
    EXPECT_GT(compared, 10);
    EXPECT_LT(worst, 2.f) << "pixels between the marker and the player";
    EXPECT_FALSE(UiQuery::IsVisible("HunterSearchingScreen/Pointer")) << "the caught player's marker goes";
    EXPECT_FALSE(UiQuery::IsVisible("HunterSearchingScreen/FoundNotif"));
}
}  // namespace
