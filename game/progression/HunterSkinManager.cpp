/*
 * Turns an outfit id into a model path and swaps the model on the hunter.
 */
#include "game/progression/HunterSkinManager.h"

#include "engine/core/GameObject.h"
#include "game/core/EnumTraits.h"
#include "game/progression/OutfitModel.h"

std::string HunterSkinManager::Address(HunterSkin skin) {
    return "models/outfits/hunter/" + std::string(ToString(skin));
}

void HunterSkinManager::SetSkin(HunterSkin skin) {
    // _skin starts as Default, so without the _outfit test a first SetSkin(Default) would build
    // nothing.
    if (_outfit && skin == _skin) return;
    const auto built = OutfitModel::Replace(*gameObject(), _outfit, Address(skin));
    if (!built) return;
    _skin = skin;
    _current.animator = built->animator;
    _current.propContainer = built->rightHand;
}
