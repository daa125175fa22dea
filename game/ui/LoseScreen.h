#pragma once
// The screen after a lost match: who took part and who was caught, how many wins the next map
// still needs, a retry of the level (shown 2 s after the screen opens) and a skip of the level
// for a rewarded ad, once per screen.
//
// Controls (names for UiQuery and the autoplay):
//   LoseScreen/Retry  plays the level again
//   LoseScreen/Skip   the next level, after a rewarded ad (free when ads are off)
// The screen opens with the "LoseLevel" interstitial over it: presses reach it once the ad is over.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class CharacterStatus;
class IProp;
class LevelProgress;
class ZEButton;

class LoseScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::LoseScreen;
    static constexpr float kRevealSeconds = 2.f;    // real time until the retry shows
    static constexpr float kUnrewardedGrace = 1.f;  // a reward may follow its ad's close

    Ref<RectTransform> characterStatusContainer;
    const Template<CharacterStatus>* characterStatusTemplate = nullptr;
    Ref<LevelProgress> levelProgress;
    Ref<Text> progressDescription;
    Ref<ZEButton> retryButton;
    Ref<ZEButton> skipButton;
    Ref<Text> title;

    // player may be absent (a hunter's loss: no player row).
    static void Show(IProp* player, const std::vector<IProp*>& bots);
    static Ref<LoseScreen> Instance() { return _instance; }
    static LoseScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(IProp* player, const std::vector<IProp*>& bots);
    void Retry();
    void Skip();

    bool isClaimed() const { return _isClaimed; }  // the skip has been used

private:
    void ReopenIfUnrewarded(int showing);

    static inline Ref<LoseScreen> _instance;
    bool _isClaimed = false;
    bool _left = false;  // Retry ran for this showing
    bool _skipped = false;
    int _showing = 0;  // counts Inits, so late ad answers find their own showing
};
