/*
 * Swaps the outfit model under a character and records the new id, animator and voice only once
 * that model is built, so a failed change leaves the previous state in place.
 */
#include "game/progression/SkinManager.h"

#include "engine/core/GameObject.h"
#include "game/core/EnumTraits.h"
#include "game/progression/OutfitModel.h"

std::string SkinManager::Address(Skin skin) { return "models/outfits/hider/" + std::string(ToString(skin)); }

bool SkinManager::IsMale(Skin skin) { return static_cast<int32_t>(skin) % 2 == 0; }

void SkinManager::SetSkin(Skin skin) {
    // _skin starts as Default with no model built, so _outfit is tested too; otherwise Default
    // could never be put on first.
    if (_outfit && skin == _skin) return;  // a new model would restart its animation
    const auto built = OutfitModel::Replace(*gameObject(), _outfit, Address(skin));
    if (!built) return;
    _skin = skin;
    _current.animator = built->animator;
    _current.isMale = IsMale(skin);
}
