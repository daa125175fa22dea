// The panel manager: panel kinds, creation once per id, the screen stack, open popups, the
// popup queue, closing with and without an exit animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/CoreEvents.h"
#include "game/core/GameHelper.h"
#include "tests/game/ui/PanelFixture.h"

namespace {

// Drives the panel manager through the fixture's `gui` and checks which panels are open, in what
// order and on which layer. Tests register a template with Catalogue, open it with Show, then read
// the manager's lists and each TestPanel's appear and disappear counters. Popups pile up and leave
// the open list when closed, while a new screen closes the current one but keeps it on the stack.
// Animations and deferred destruction advance only through Step or RunFor, and tests that dispatch
// load events call gui->Init first.
TEST(GetPanelType, ScreenBeforePopupBeforeNotiElseNone) {
    // Names that fit two kinds fix the order of the checks: "PopupScreen" is a Screen, so that
    // word wins over Popup, and "PopupNotification" is a Popup, so Popup wins over Notification.
    // Lower-case "screen" gives None, so matching is case-sensitive.
    const std::pair<const char*, PanelType> cases[] = {
        {"MainScreen", PanelType::Screen},        {"PopupNotification", PanelType::Popup},
        {"PopupInterAdsNotif", PanelType::Popup}, {"SdkPlaceHolder", PanelType::None},
        {"ScreenDemoShop", PanelType::Screen},    {"NotificationBar", PanelType::Notification},
        {"PopupScreen", PanelType::Screen},       {"screen", PanelType::None},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(GameHelper::GetPanelType(name), kind) << name;
    // Sweeps the whole enum, so a new panel id whose name resolves to the notification or loading
    // kind fails here. None is let through, because SdkPlaceHolder has it.
    for (const auto& member : Members<UiPanelType>()) {
        const PanelType kind = GameHelper::GetPanelType(member.name);
        EXPECT_NE(kind, PanelType::Notification) << member.name;
        EXPECT_NE(kind, PanelType::Loading) << member.name;
    }
}

class GUIManagerTest : public PanelFixture {};

TEST_F(GUIManagerTest, AnOpenPopupShownAgainMovesToTheTopOnce) {
    Catalogue(UiPanelType::PopupSetting);
    Catalogue(UiPanelType::PopupRate);
    TestPanel* setting = Show(UiPanelType::PopupSetting);
    TestPanel* rate = Show(UiPanelType::PopupRate);
    ASSERT_TRUE(setting && rate);
    EXPECT_EQ(setting->transform()->parent(), gui->layerPopup->transform());
    EXPECT_EQ(gui->GetTopPopup(), rate);

    EXPECT_EQ(Show(UiPanelType::PopupSetting), setting) << "created once per id";
    // The list runs from bottom to top. It was {setting, rate}; showing setting again takes it out
    // of its old place and appends it, so it is neither listed twice nor left below rate.
    EXPECT_EQ(gui->showingPopups(), (GUIManager::PanelStack{rate, setting}));
    EXPECT_EQ(gui->layerPopup->transform()->childCount(), 2);
    EXPECT_EQ(setting->transform()->GetSiblingIndex(), 1) << "drawn in front of its layer";
    // The appear step runs on each Show, even when the popup is already open, so panel code must
    // tolerate a second appear with no disappear between.
    EXPECT_EQ(setting->appears, 2);

    gui->DismissTopPopup();
    EXPECT_FALSE(Shown(setting));
    EXPECT_EQ(gui->GetTopPopup(), rate);
    gui->DismissPanelById(UiPanelType::PopupRate);
    EXPECT_EQ(gui->GetTopPopup(), nullptr);
}

TEST_F(GUIManagerTest, PanelsWithoutATemplateOrAKindAreRefused) {
    // Catalogued on purpose: with a template present, only the kind of None can be the reason for
    // the refusal. PopupRate below is the reverse case, a valid kind with no template.
    Catalogue(UiPanelType::SdkPlaceHolder);
    LogCapture log;
    EXPECT_EQ(gui->NewPanel(UiPanelType::SdkPlaceHolder), nullptr) << "no layer for a kind of None";
    EXPECT_EQ(gui->NewPanel(UiPanelType::PopupRate), nullptr) << "no template";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("PopupRate"));
}

TEST_F(GUIManagerTest, OpeningAScreenClosesTheCurrentOneAndGoingBackReopensIt) {
    // MainScreen gets a template but is not shown here. The manager needs it later, when going
    // back runs out of screens and it has to create that panel itself.
    for (auto id : {UiPanelType::PlayScreen, UiPanelType::VictoryScreen, UiPanelType::MainScreen})
        Catalogue(id);
    TestPanel* play = Show(UiPanelType::PlayScreen);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->transform()->parent(), gui->layerScreen->transform());
    Show(UiPanelType::PlayScreen);
    EXPECT_EQ(play->disappears, 0) << "the current screen shown again stays open";
    EXPECT_EQ(gui->screenStack(), (GUIManager::PanelStack{play}));

    TestPanel* victory = Show(UiPanelType::VictoryScreen);
    EXPECT_EQ(play->disappears, 1);
    EXPECT_FALSE(Shown(play));
    EXPECT_EQ(gui->GetCurrentScreen(), victory);
    EXPECT_EQ(gui->screenStack(), (GUIManager::PanelStack{play, victory}))
        << "closed, but kept for going back";

    Show(UiPanelType::PlayScreen);
    EXPECT_EQ(gui->screenStack(), (GUIManager::PanelStack{victory, play})) << "moved to the top, not pushed";
    // Puts the stack back to {play, victory}, so that going back closes victory and finds play
    // beneath it.
    Show(UiPanelType::VictoryScreen);

    // Play has been shown several times by now, so the check compares against a count taken just
    // before going back rather than a fixed number.
    const int appearsBefore = play->appears;
    gui->GoBackLastScreen();
    EXPECT_FALSE(Shown(victory));
    EXPECT_TRUE(Shown(play));
    EXPECT_EQ(play->appears, appearsBefore + 1) << "its appear step runs again";
    EXPECT_EQ(gui->screenStack(), (GUIManager::PanelStack{play}));

    // Below the last screen lies the main screen; until the main screen connects its own Show
    // (GameLinks::showMainScreen) the panel manager opens its panel.
    gui->GoBackLastScreen();
    // GetPanel only looks the panel up. A non-null result here, with one appear, shows that going
    // back both created and opened it.
    auto* main = dynamic_cast<TestPanel*>(gui->GetPanel(UiPanelType::MainScreen));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Shown(main));
    EXPECT_EQ(main->appears, 1);
    EXPECT_FALSE(Shown(play));

    Show(UiPanelType::PlayScreen);
    gui->GoBackLastScreen();
    EXPECT_EQ(main->appears, 2) << "a main screen below is opened again";
    EXPECT_FALSE(Shown(play));
}

TEST_F(GUIManagerTest, QueuedPopupsOpenOneAfterEachClose) {
    for (auto id : {UiPanelType::PopupSetting, UiPanelType::PopupRate, UiPanelType::PopupNewMap})
        Catalogue(id);
    std::vector<std::string> opened;
    // The inner lambda copies `id` because the queue may run it long after this call has returned
    // and its parameter is gone. `opened` outlives the queue's use of it, so a reference is
    // enough.
    auto open = [&](UiPanelType id) {
        return [&, id] {
            opened.emplace_back(ToString(id));
            Show(id);
        };
    };
    gui->AddPopupQueue(open(UiPanelType::PopupSetting));
    EXPECT_EQ(opened, (std::vector<std::string>{"PopupSetting"})) << "nothing open: it runs at once";

    gui->AddPopupQueue(open(UiPanelType::PopupRate));
    gui->AddPopupQueue(open(UiPanelType::PopupNewMap));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(gui->queuedPopups(), 2u);

    // Closing runs the next entry within the Close call, with no frame step between. That entry
    // opens PopupRate, which blocks PopupNewMap, so the queue drops from 2 to 1 and not to 0.
    gui->GetPanel(UiPanelType::PopupSetting)->Close();
    EXPECT_EQ(opened, (std::vector<std::string>{"PopupSetting", "PopupRate"}));
    EXPECT_EQ(gui->queuedPopups(), 1u) << "the popup it opened holds the rest back";
    gui->GetPanel(UiPanelType::PopupRate)->Close();
    EXPECT_EQ(opened, (std::vector<std::string>{"PopupSetting", "PopupRate", "PopupNewMap"}));
    EXPECT_EQ(gui->queuedPopups(), 0u);
}

// Nothing opens under the loading overlay: a queued popup waits for the load's end, and the
// launch's offers wait for the first load (or are dropped for a run with no player).
TEST_F(GUIManagerTest, PopupsWaitForTheLoadingOverlayToGo) {
    Catalogue(UiPanelType::PopupSetting);
    Catalogue(UiPanelType::PopupRate);
    gui->Init();
    CoreEvents* ev = CoreEvents::Instance();
    std::vector<std::string> opened;
    // Offered before "queued" is added, yet opened after it. When the load finishes "queued" goes
    // first, its popup holds the offer back, and closing PopupRate releases it.
    gui->OfferAtStart([&] {
        opened.emplace_back("offer");
        Show(UiPanelType::PopupSetting);
    });
    EXPECT_TRUE(opened.empty()) << "before the first level shows";
    ev->OnStartLoadScene.Dispatch();
    gui->AddPopupQueue([&] {
        opened.emplace_back("queued");
        Show(UiPanelType::PopupRate);
    });
    EXPECT_TRUE(opened.empty()) << "under the overlay";
    ev->OnFinishLoadScene.Dispatch();
    EXPECT_EQ(opened, (std::vector<std::string>{"queued"})) << "in the order they came";
    gui->GetPanel(UiPanelType::PopupRate)->Close();
    EXPECT_EQ(opened, (std::vector<std::string>{"queued", "offer"}));

    // Once the first level has shown, an offer is an ordinary queued popup.
    gui->GetPanel(UiPanelType::PopupSetting)->Close();
    // No popup is open and the load is over, so the callback runs inside this call. It opens no
    // panel, so nothing is left to close.
    gui->OfferAtStart([&] { opened.emplace_back("late"); });
    EXPECT_EQ(opened.back(), "late");
}

TEST_F(GUIManagerTest, TheLaunchsOffersWaitForALevelAndARunWithNoPlayerDropsThem) {
    gui->Init();
    CoreEvents* ev = CoreEvents::Instance();
    int ran = 0;
    gui->OfferAtStart([&] { ++ran; });
    ev->OnStartLoadScene.Dispatch();
    gui->FinishLoading();  // as a failed map load does before its message: no level shows
    EXPECT_EQ(ran, 0);
    // Must be set before the finish event, because that event is the point where waiting offers
    // are either released or dropped. FinishLoading alone did neither.
    gui->offerAtStart = false;  // the match command
    ev->OnFinishLoadScene.Dispatch();
    EXPECT_EQ(ran, 0);
    // An empty queue shows that the offer is gone, not merely parked behind something else to run
    // later.
    EXPECT_EQ(gui->queuedPopups(), 0u);
}

TEST_F(GUIManagerTest, CloseHidesAtOnceWithoutAnExitAnimationAndAfterASlide) {
    Catalogue(UiPanelType::PopupSetting, {.card = false, .anim = [](PanelAnim&) {}});
    Catalogue(UiPanelType::PopupRate, {.card = true, .anim = [](PanelAnim& a) {
                                           a.animOut = AnimOutType::ToBot;
                                           a.animOutTime = 0.3f;
                                       }});
    TestPanel* plain = Show(UiPanelType::PopupSetting);
    TestPanel* sliding = Show(UiPanelType::PopupRate);
    plain->Close();
    EXPECT_FALSE(Shown(plain));

    sliding->Close();
    EXPECT_TRUE(Shown(sliding)) << "the exit slide hides it when it ends";
    EXPECT_TRUE(gui->showingPopups().empty()) << "no longer an open popup";
    // Samples the 0.3 s exit at 0.2 s, when the card is on its way down but the panel is still
    // shown, and then at 0.35 s, just past the end.
    RunFor(0.2f);
    EXPECT_TRUE(Shown(sliding));
    EXPECT_LT(sliding->card->transform()->localPosition().y, 0.f);
    RunFor(0.15f);
    EXPECT_FALSE(Shown(sliding));

    // Shown again while sliding out: the old exit must not hide it.
    Show(UiPanelType::PopupRate);
    sliding->Close();
    RunFor(0.1f);
    Show(UiPanelType::PopupRate);
    // Longer than the whole 0.3 s exit, so a hide left over from the interrupted slide would have
    // fired by now.
    RunFor(0.5f);
    EXPECT_TRUE(Shown(sliding));
    EXPECT_EQ(sliding->card->transform()->localPosition(), Vec3(0.f)) << "back at its rest position";
}

TEST_F(GUIManagerTest, ClearGuiDestroysThePanelsAndLaterShowsMakeNewOnes) {
    Catalogue(UiPanelType::PopupSetting);
    Catalogue(UiPanelType::PlayScreen);
    // Held by Ref rather than a raw pointer: a Ref tests false once its object is destroyed, which
    // is how the check after Step can ask about a panel that no longer exists.
    Ref<TestPanel> popup = Show(UiPanelType::PopupSetting);
    Ref<TestPanel> screen = Show(UiPanelType::PlayScreen);
    gui->ClearGui();
    EXPECT_FALSE(Shown(popup.get()));
    // The manager forgets its panels at once, although the objects live until the end of the
    // frame. A Show in that gap therefore cannot be handed a dying panel.
    EXPECT_EQ(gui->GetPanel(UiPanelType::PopupSetting), nullptr);
    EXPECT_TRUE(gui->screenStack().empty());
    Step();
    EXPECT_FALSE(popup) << "destroyed at the end of the frame";
    TestPanel* again = Show(UiPanelType::PopupSetting);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again));
    EXPECT_EQ(gui->loadingUi->transform()->parent(), gui->layerLoading->transform())
        << "the loading layer stays";
}

TEST_F(GUIManagerTest, TheRootDrawsWithTheMainCameraOfTheLatestScene) {
    auto makeCamera = [] {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    };
    Camera* first = makeCamera();
    // The camera has to exist before Init, which is when the root first takes one.
    gui->Init();
    EXPECT_EQ(gui->root->worldCamera().get(), first);
    EXPECT_EQ(gui->root->renderMode(), CanvasRenderMode::ScreenSpaceCamera);

    // A scene load replaces the camera; the finished load hands the new one to the root.
    DestroyImmediate(first->gameObject());
    Camera* second = makeCamera();
    CoreEvents::Instance()->OnFinishLoadScene.Dispatch();
    EXPECT_EQ(gui->root->worldCamera().get(), second);
}

}  // namespace
