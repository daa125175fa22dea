#pragma once
// The hunter outfit a hunter wears: its model (models/outfits/hunter/<name>) is built under the
// hunter when it is put on, the previous one taken off; an outfit without a model is not worn
// and the old one stays. HunterSkinSync beside it keeps it on the equipped outfit.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/HunterSkinData.h"

class HunterSkinManager : public ZEBehaviour {
public:
    static std::string Address(HunterSkin skin);  // "models/outfits/hunter/<name>"

    const HunterSkinData& CurrentSkin() const { return _current; }
    HunterSkin CurrentSkinId() const { return _skin; }
    // Puts `skin` on; wearing it already, or having no model for it, changes nothing.
    void SetSkin(HunterSkin skin);

private:
    HunterSkinData _current;
    HunterSkin _skin = HunterSkin::Default;
    Ref<GameObject> _outfit;
};
