#pragma once
// The collect mode's screen: an intro card that holds the match still (time scale 0) with one
// empty star per star of the map, until the player closes it; then the guide, the countdown
// (running out loses the match) and the row of stars that fill one by one as the player
// touches them. The last star wins the match at once.
//
// Objects (UiQuery paths):
//   CollectModePlayScreen/Intro             the intro card; Intro/Stars its star row
//   CollectModePlayScreen/CloseIntro        the intro's button: the match starts
//   CollectModePlayScreen/Guide             the hint shown while playing
//   CollectModePlayScreen/Stars             the play row of StarStatus icons, in the map's order
//   CollectModePlayScreen/Timer             the countdown (Timer/Text, Timer/Freeze: see Timer.h)
//   CollectModePlayScreen/Joystick          the drag area of the movement stick
//   CollectModePlayScreen/Markers           a badge over (or at the edge towards) each star left
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ui/UIPanel.h"

class StarStatus;
class Timer;
class WaypointMarkers;
class ZEButton;

class CollectModePlayScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::CollectModePlayScreen;
    static constexpr const char* kTemplateName = "CollectModePlayScreen";

    Ref<Timer> timer;
    Ref<VirtualJoystick> joystick;
    Ref<VirtualJoystick> lookJoystick;  // turns the orbit camera (HorizontalRot, VerticalRot)
    Ref<WaypointMarkers> markers;
    Ref<GameObject> intro;
    Ref<GameObject> guide;
    Ref<ZEButton> closeIntroButton;
    const Template<StarStatus>* starStatusTemplate = nullptr;
    Ref<Transform> starStatusContainer;       // the play row
    Ref<Transform> introStarStatusContainer;  // the intro card's row

    static void Show();
    static Ref<CollectModePlayScreen> Instance() { return _instance; }
    static CollectModePlayScreen* Build(GameObject& root);
    // The screen's template and its StarStatus icon's, put into the panel catalogue.
    static void RegisterTemplates();

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void Init();
    void CloseIntro();
    // The countdown of `time` seconds; when it runs out the match is lost.
    void StartCountDown(int time);
    void OnStarClaim();

    int StarCount() const { return _starCount; }
    int CollectedStarCount() const { return _collectedStarCount; }
    const std::vector<Ref<StarStatus>>& StarStatusList() const { return _starStatusList; }

private:
    void FillRows();

    static inline Ref<CollectModePlayScreen> _instance;
    int _starCount = 0;
    int _collectedStarCount = 0;
    std::vector<Ref<StarStatus>> _starStatusList;
};
