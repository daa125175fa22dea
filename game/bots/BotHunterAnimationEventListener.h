#pragma once
// Beside the hunter outfit's animator: the throw clip's event throws the held prop.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class Animator;
class HunterSkinManager;
class BotHunter;
struct AnimationEvent;

class BotHunterAnimationEventListener : public ZEBehaviour {
public:
    Ref<BotHunter> botHunter;

    void ThrowProp();
    void Update() override;  // follows an outfit change

private:
    Ref<Animator> _listened;
    Ref<HunterSkinManager> _skins;
};
