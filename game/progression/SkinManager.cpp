#include "game/progression/SkinManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/EnumTraits.h"
#include "game/progression/OutfitModel.h"

std::string SkinManager::Address(Skin skin) { return "models/outfits/hider/" + std::string(ToString(skin)); }

void SkinManager::SetSkin(Skin skin) {
    if (_outfit) DestroyImmediate(_outfit.get());
    _skin = skin;
    _current = OutfitModel::Build(*gameObject(), Address(skin));
    // Every other outfit screams in the other voice; the outfit data does not say yet.
    _current.isMale = static_cast<int32_t>(skin) % 2 == 0;
    if (_current.animator) _outfit = _current.animator->gameObject();
}

void SkinManager::RandomSkin() {
    const auto& members = EnumTraits<Skin>::members;
    const int count = static_cast<int>(std::size(members));
    SetSkin(members[Random::Range(0, count)].value);
}
