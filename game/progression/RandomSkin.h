#pragma once
// Dresses a character (a bot hider) in any of the hider outfits, owned or not, chosen uniformly
// at creation. Nothing else gives a bot its outfit.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class SkinManager;

class RandomSkin : public ZEBehaviour {
public:
    Ref<SkinManager> skinManager;  // the one on the same object when not set

    void Awake() override;
};
