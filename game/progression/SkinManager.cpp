#include "game/progression/SkinManager.h"

#include "engine/core/GameObject.h"
#include "game/core/EnumTraits.h"
#include "game/progression/OutfitModel.h"

std::string SkinManager::Address(Skin skin) { return "models/outfits/hider/" + std::string(ToString(skin)); }

bool SkinManager::IsMale(Skin skin) { return static_cast<int32_t>(skin) % 2 == 0; }

void SkinManager::SetSkin(Skin skin) {
    if (_outfit && skin == _skin) return;  // a new model would restart its animation
    const std::string address = Address(skin);
    if (!OutfitModel::Exists(address)) return;
    if (_outfit) DestroyImmediate(_outfit.get());
    const OutfitModel::Built built = OutfitModel::Build(*gameObject(), address);
    _skin = skin;
    _outfit = built.outfit;
    _current.animator = built.animator;
    _current.isMale = IsMale(skin);
}
