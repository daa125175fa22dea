#include "game/progression/HunterSkinManager.h"

#include "engine/core/GameObject.h"
#include "game/core/EnumTraits.h"
#include "game/progression/OutfitModel.h"

std::string HunterSkinManager::Address(HunterSkin skin) {
    return "models/outfits/hunter/" + std::string(ToString(skin));
}

void HunterSkinManager::SetSkin(HunterSkin skin) {
    if (_outfit && skin == _skin) return;
    const std::string address = Address(skin);
    if (!OutfitModel::Exists(address)) return;
    if (_outfit) DestroyImmediate(_outfit.get());
    const OutfitModel::Built built = OutfitModel::Build(*gameObject(), address);
    _skin = skin;
    _outfit = built.outfit;
    _current.animator = built.animator;
    _current.propContainer = built.rightHand;
}
