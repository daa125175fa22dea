#pragma once
// The hider outfit a character wears (the player's or a bot's). The shop and the unlocks build
// on it later; here it only shows an outfit.
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/SkinData.h"

class SkinManager : public ZEBehaviour {
public:
    static std::string Address(Skin skin);  // "models/outfits/hider/<name>"

    const SkinData& CurrentSkin() const { return _current; }
    Skin CurrentSkinId() const { return _skin; }
    void SetSkin(Skin skin);  // replaces the worn model
    void RandomSkin();        // any outfit, uniformly

private:
    SkinData _current;
    Skin _skin = Skin::Default;
    Ref<GameObject> _outfit;
};
