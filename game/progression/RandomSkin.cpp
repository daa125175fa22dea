/*
 * Picks one member of the Skin enum at random on Awake and sets it on the SkinManager, doing
 * nothing when none is found.
 */
#include "game/progression/RandomSkin.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/EnumTraits.h"
#include "game/progression/SkinManager.h"

void RandomSkin::Awake() {
    if (!skinManager) skinManager = GetComponent<SkinManager>();
    if (!skinManager) return;
    const auto& members = EnumTraits<Skin>::members;
    const int count = static_cast<int>(std::size(members));
    skinManager->SetSkin(members[Random::Range(0, count)].value);
}
