#include "game/progression/HunterSkinManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/EnumTraits.h"
#include "game/progression/OutfitModel.h"

std::string HunterSkinManager::Address(HunterSkin skin) {
    return "models/outfits/hunter/" + std::string(ToString(skin));
}

void HunterSkinManager::SetSkin(HunterSkin skin) {
    if (_outfit) DestroyImmediate(_outfit.get());
    _skin = skin;
    _current = OutfitModel::Build(*gameObject(), Address(skin));
    if (_current.animator) _outfit = _current.animator->gameObject();
}
