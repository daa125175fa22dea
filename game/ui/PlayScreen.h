#pragma once
// The hider's screen while the hiding countdown runs: the title naming the prop the player has
// become, the countdown, a hide-now button while the player stands still, a re-roll of the prop
// for a rewarded ad, and the first level's movement hint. Ending the countdown or pressing hide
// starts the search (PropHide).
//
// First level: no countdown, no re-roll; the hint fades at the first touch on the play area, and
// the hide button shows only once the match forces it (the player reached the tutorial hiding
// place), over a backdrop that holds the player still. From level 2 the hide button shows while
// the player stands and hides while they move.
//
// Objects (UiQuery paths):
//   PlayScreen/Hide          the hide-now button
//   PlayScreen/ReRoll        another prop, for a rewarded ad
//   PlayScreen/Timer         the countdown (Timer/Text, Timer/Freeze: see Timer.h)
//   PlayScreen/Joystick      the drag area of the movement stick
//   PlayScreen/Title         the title; PlayScreen/Title/PropName its prop name
//   PlayScreen/HideText      the call to hide that pops in once the first title has gone
//   PlayScreen/Tutorial      the first level's movement hint; PlayScreen/TutorialBg its backdrop
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ui/UIPanel.h"

class Timer;
class ZEButton;

class PlayScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PlayScreen;
    static constexpr const char* kTitleId = "ShowTitle";  // tween id of the title's pending hide
    static constexpr float kTitleSeconds = 2.f;           // real time a title stays up
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kHideTextHoldSeconds = 1.f;
    static constexpr int kHideTimeStep = 5;  // the hide time is reported in steps of 5 s
    static constexpr const char* kHideTimeSuffix = "_HideTime";

    Ref<Timer> timer;
    Ref<ZEButton> hideButton;
    Ref<ZEButton> reRollButton;
    Ref<VirtualJoystick> joystick;
    Ref<VirtualJoystick> lookJoystick;   // turns the orbit camera (HorizontalRot, VerticalRot)
    std::vector<Ref<Transform>> titles;  // pop in and out together
    Ref<Text> propNameText;
    Ref<Transform> hideText;
    Ref<GameObject> tut;    // carries the MovementTut
    Ref<GameObject> tutBg;  // the first level's backdrop once the hiding place is reached

    static void Show(const std::string& propName);
    static Ref<PlayScreen> Instance() { return _instance; }
    static PlayScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void Init(const std::string& propName);

    // The hiding countdown, from the map's hide time; its end hides the player.
    void StartCountDown(int time);
    // Ends the hiding: the search starts, the hide time goes to analytics, and after a long
    // enough match the "PlayerHide" interstitial. The hide button's operation too.
    void PropHide();
    // The re-roll button's operation: after the rewarded ad, another prop and its title.
    void ReRoll();
    // First level, the player stands in the tutorial hiding place: backdrop, stick let go,
    // hide button.
    void ForceShowHideBtn();

    // The hide time as reported: whole seconds rounded down to a multiple of 5.
    static int ReportedHideTime(int countedSeconds) { return countedSeconds / kHideTimeStep * kHideTimeStep; }

private:
    void ShowTitle(const std::string& propName, float hideDelay, std::function<void()> onStartHide);
    void PopHideText();
    void HideHideBtn();  // the player starts moving
    void ShowHideBtn();  // the player stops
    static int Level();

    static inline Ref<PlayScreen> _instance;
};
