#pragma once
// The screen of the player as hunter: a short start overlay counting 3, 2, 1, 0, the hunting
// countdown, the scan ring that fills while the hunter keeps a thing in view, one status icon
// per hider (ticked off in the order they are found), an announcement of each find, and the two
// sticks (left walks, right looks). Two seconds of real time after the last hider is found it
// declares the hunter's win; the countdown's completion is the hunter phase's (the loss).
//
// Sections: showing · the overlay · scanning · finds · building
//
// Controls for UiQuery: "HunterPlayScreen/Overlay" with "CountDown" (the overlay's number),
// "HunterPlayScreen/Timer" (the countdown), "HunterPlayScreen/Loading" (the scan ring's fill),
// "HunterPlayScreen/HiderStatuses" with one "HiderStatus<i>" per hider, "HunterPlayScreen/
// FoundNotif" (the announcement), "HunterPlayScreen/Tut" (the first-time tutorial),
// "HunterPlayScreen/Joystick" (walks) and "HunterPlayScreen/LookJoystick" (looks).
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ui/UIPanel.h"

class HiderStatus;
class IProp;
class Timer;

class HunterPlayScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::HunterPlayScreen;
    static constexpr int kCountDownFrom = 3;
    static constexpr float kOverlayFadeSeconds = 0.2f;
    static constexpr float kCountDownSeconds = 2.f;  // 3 .. 0, between the two fades
    static constexpr float kWinSeconds = 2.f;        // real time from the last find to the win

    Ref<CanvasGroup> overlay;
    Ref<Text> countDownText;
    Ref<Timer> timer;
    Ref<Image> loading;                           // the scan ring's fill, 0 .. 1
    std::vector<Ref<HiderStatus>> hiderStatuses;  // one per hider, in the order of discovery
    Ref<GameObject> tut;  // the first-time hunter tutorial (a MovementTut: fades at the first touch)
    Ref<Text> foundNotif;
    Ref<VirtualJoystick> joystick;      // walks (Horizontal, Vertical)
    Ref<VirtualJoystick> lookJoystick;  // looks (HorizontalRot, VerticalRot)

    // --- showing
    static void Show();
    static Ref<HunterPlayScreen> Instance() { return _instance; }
    static HunterPlayScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void Init();
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    // --- the countdown: started once the hiders have hidden, held while the hunter grabs
    void StartTimer(int time, std::function<void()> onComplete);
    void PauseTimer();
    void ResumeTimer();

    // --- the overlay
    void FadeIn(int time);

    // --- scanning
    void Scanning(float scanTime);
    void StopScanning();

    // --- finds
    void OnHiderFound(IProp* hider);
    void FoundNotif(const std::string& hiderName);
    int HiderFoundCount() const { return _hiderFoundCount; }
    const std::vector<IProp*>& BotHiderFounds() const { return _botHiderFounds; }

private:
    static inline Ref<HunterPlayScreen> _instance;
    // As many status icons as the match has hiders.
    void MatchStatuses(size_t hiders);
    static void Win(std::vector<IProp*> found);

    Ref<GameObject> _scanRing;      // the ring around the fill, shown while a scan runs
    Ref<RectTransform> _statusRow;  // parent of the status icons
    int _hiderFoundCount = 0;
    std::vector<IProp*> _botHiderFounds;
};
