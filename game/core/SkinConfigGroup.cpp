/*
 * Fills the outfit list from the config JSON and looks outfits up by id. A static initialiser
 * hands Read to ConfigReaders, and both the lookup and the entry loop are delegated to
 * OutfitCatalogue.
 */
#include "game/core/SkinConfigGroup.h"

#include "engine/assets/ValueRange.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"
#include "game/core/GameEnumNames.h"
#include "game/core/OutfitCatalogue.h"

const SkinConfig* SkinConfigGroup::GetSkinConfig(Skin skin) const {
    return OutfitCatalogue::Find(skinConfigs, skin);
}

// ---- Reading config/skins.json ----------------------------------------------------------

namespace {
const EnumNames<Skin> kSkinNames = GameEnumNames<Skin>("Skin");
// Initialising this constant is what registers the reader; its value is not used afterwards.
const bool kRegistered = ConfigReaders::Add({SkinConfigGroup::File, &SkinConfigGroup::Read});
}  // namespace

void SkinConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    SkinConfigGroup& group = target.game.skinConfigGroup;
    root.WarnUnknownMembers({"skinConfigs", "path"});
    group._path = root.StringOr("path", "");
    OutfitCatalogue::ReadEntries(
        root, target.database, group.skinConfigs, kSkinNames, {"id", "icon", "price", "useAds"},
        [](JsonReader& item, SkinConfig& skin) {
            // Must be read before price, whose lower bound depends on it: a price of 0 is in range
            // for a coin outfit but not for an ad one.
            skin.useAds = item.BoolOr("useAds", false);
            // For an ad outfit the price counts the ads to watch.
            skin.price = item.Int("price", ValueRange::AtLeast(skin.useAds ? 1 : 0));
        },
        [](Skin skin) { return skin != Skin::Default; }, "every outfit but Default needs one");
}
