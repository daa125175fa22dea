#pragma once
// The hider outfit a character wears (the player's, a bot's, the shop's preview). The outfit's
// model (models/outfits/hider/<name>) is built under the character when it is put on and the
// previous one is taken off; an outfit without a model is not worn and the old one stays.
// Who chooses the outfit sits beside it: SkinSync (the equipped one), SkinPreview (the shop's
// choice), RandomSkin (any).
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/SkinData.h"

class SkinManager : public ZEBehaviour {
public:
    static std::string Address(Skin skin);  // "models/outfits/hider/<name>"
    // Screams: outfits alternate between a man's and a woman's voice, Default a man's.
    static bool IsMale(Skin skin);

    // The model now shown; its animator is absent until an outfit has been put on.
    const SkinData& CurrentSkin() const { return _current; }
    Skin CurrentSkinId() const { return _skin; }
    // Puts `skin` on; wearing it already, or having no model for it, changes nothing.
    void SetSkin(Skin skin);

private:
    SkinData _current;
    Skin _skin = Skin::Default;
    Ref<GameObject> _outfit;
};
