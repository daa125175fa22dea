/*
 * Reads the hunter outfits into GameConfig and finds one by id. Both jobs are done by
 * OutfitCatalogue's shared templates. What is added here is the registration with ConfigReaders,
 * the lvRequire rule and the demand that no outfit lacks an entry.
 */
#include "game/core/HunterSkinConfigGroup.h"

#include "engine/assets/ValueRange.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"
#include "game/core/GameEnumNames.h"
#include "game/core/OutfitCatalogue.h"

const HunterSkinConfig* HunterSkinConfigGroup::GetSkinConfig(HunterSkin skin) const {
    return OutfitCatalogue::Find(skinConfigs, skin);
}

// ---- Reading config/hunter_skins.json ---------------------------------------------------

namespace {
const EnumNames<HunterSkin> kHunterSkinNames = GameEnumNames<HunterSkin>("HunterSkin");
const bool kRegistered = ConfigReaders::Add({HunterSkinConfigGroup::File, &HunterSkinConfigGroup::Read});
}  // namespace

void HunterSkinConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    HunterSkinConfigGroup& group = target.game.hunterSkinConfigGroup;
    root.WarnUnknownMembers({"skinConfigs", "path"});
    group._path = root.StringOr("path", "");
    // ReadEntries sets skin.id before it calls the first lambda, so the minimum can depend on it.
    // An unreadable id counts as Default there and lets 0 through, but that entry is then dropped.
    OutfitCatalogue::ReadEntries(
        root, target.database, group.skinConfigs, kHunterSkinNames, {"id", "icon", "lvRequire"},
        [](JsonReader& item, HunterSkinConfig& skin) {
            // The owned-from-start outfit needs no wins; every other one at least one.
            skin.lvRequire =
                item.Int("lvRequire", ValueRange::AtLeast(skin.id == HunterSkin::Default ? 0 : 1));
        },
        [](HunterSkin) { return true; }, "every hunter outfit needs one");
}
