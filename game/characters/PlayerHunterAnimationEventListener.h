#pragma once
// Beside the first-person hunter outfit's animator: the throw clip's event throws the held thing.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class Animator;
class PlayerHunter;

class PlayerHunterAnimationEventListener : public ZEBehaviour {
public:
    Ref<PlayerHunter> playerHunter;

    void ThrowProp();
    void Update() override;  // follows an outfit change

private:
    Ref<Animator> _listened;
};
