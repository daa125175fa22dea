#pragma once
// The hiding phase: hands out the props (one that fits nowhere now and then), turns everyone
// into their prop, shows the hider play screen and sends the bots to hide; the play screen ends
// it (countdown or hide button, GameController::EndHiding). Level 1 has no countdown: the
// player follows the guide line over the trampoline and the hide button shows once it stands
// where its prop fits.
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class GameController;
class PropConfig;

class GameControllerHidingState : public StateBase<GameController> {
public:
    static constexpr float kPropsSeconds = 1.f;
    static constexpr float kPopInSeconds = 1.f;
    static constexpr float kFollowSeconds = 0.5f;

    GameControllerHidingState(GameController* owner, const PropConfig* selectedProp)
        : StateBase(owner), _selectedProp(selectedProp) {}
    void OnStart() override;
    void OnEnd() override;
    void CheckPlayerInRegion();

    // Who wears what, drawn as the phase draws it. `props` is the map's suitable list (taken from
    // as props are handed out); `bruh` the props that fit nowhere.
    struct Handout {
        const PropConfig* playerProp = nullptr;
        bool playerUnsuitable = false;
        int unsuitableBot = -1;  // index into the bots; -1 for none
        std::vector<const PropConfig*> botProps;
    };
    struct HandoutRules {
        bool tutorialLevel1 = false;  // the tutorial map on level 1
        bool tutorialMap = false;
        int level = 1;
        int lastLevelBeingCantHideProp = 0;
        float cantHidePropRate = 0.f;
    };
    // Draws in the phase's order; `lastLevelBeingCantHideProp` is updated when the player gets
    // an unsuitable prop.
    static Handout HandOut(std::vector<const PropConfig*> props, const std::vector<const PropConfig*>& bruh,
                           const std::vector<const PropConfig*>& tutorialProps, const PropConfig* selected,
                           int botCount, HandoutRules& rules);

private:
    static Routine HidingRoutine(GameController* controller, const PropConfig* selectedProp);
    static Routine CountDownStandIn(GameController* controller, int seconds);

    const PropConfig* _selectedProp = nullptr;
    int _hideTime = 0;
};
