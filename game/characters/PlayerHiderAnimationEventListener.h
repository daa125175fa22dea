#pragma once
// Footstep sounds from the events of the hider outfit's run animation. Sits beside the outfit
// manager; listens to whichever outfit is worn.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class Animator;
class SkinManager;
struct AnimationEvent;

class PlayerHiderAnimationEventListener : public ZEBehaviour {
public:
    void FootStepLeft();
    void FootStepRight();

    void Update() override;  // follows an outfit change

private:
    void OnEvent(const AnimationEvent& event);
    Ref<Animator> _listened;
    Ref<SkinManager> _skins;
    int _handle = -1;
};
