#pragma once
// The screen of the searching phase, while the player, hidden, watches the bot hunter: a
// marker over the player's character and an announcement of each hider the hunter finds. The
// marker and the announcements go once the player's hider is caught.
//
// Controls for UiQuery: "HunterSearchingScreen/Pointer" (the marker), "HunterSearchingScreen/
// FoundNotif" (the announcement).
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class Camera;

class HunterSearchingScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::HunterSearchingScreen;
    static constexpr float kPointerLift = 0.3f;        // metres above the player's position
    static constexpr float kFoundNotifSeconds = 1.5f;  // real time an announcement stays

    Ref<Text> foundNotif;
    Ref<RectTransform> pointer;

    static void Show(Transform* player);
    static Ref<HunterSearchingScreen> Instance() { return _instance; }
    static HunterSearchingScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void Init(Transform* player);
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void LateUpdate() override;  // the marker follows the player as the camera sees it

    void HidePlayerInfo();
    void FoundHider(std::string hiderName);

    // "{name}\nFound!" on `label`, cleared 1.5 s of real time after the last one; shared with the
    // hunter play screen.
    static void Announce(Text* label, const std::string& hiderName);

private:
    static inline Ref<HunterSearchingScreen> _instance;
    Ref<Camera> _mainCamera;
    Ref<Transform> _player;
};
