#pragma once
// The hunter outfit a hunter wears. The unlocks build on it later; here it only shows an outfit
// and gives the hand that holds what the hunter grabs.
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/SkinData.h"

class HunterSkinManager : public ZEBehaviour {
public:
    static std::string Address(HunterSkin skin);  // "models/outfits/hunter/<name>"

    const SkinData& CurrentSkin() const { return _current; }
    HunterSkin CurrentSkinId() const { return _skin; }
    void SetSkin(HunterSkin skin);

private:
    SkinData _current;
    HunterSkin _skin = HunterSkin::Default;
    Ref<GameObject> _outfit;
};
