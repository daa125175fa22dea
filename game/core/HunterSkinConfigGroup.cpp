#include "game/core/HunterSkinConfigGroup.h"

#include "game/core/GameEnumNames.h"

#include "game/core/GameConfig.h"

#include "engine/assets/ValueRange.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

const HunterSkinConfig* HunterSkinConfigGroup::GetSkinConfig(HunterSkin skin) const {
    for (const HunterSkinConfig& config : skinConfigs)
        if (config.id == skin) return &config;
    return nullptr;
}

// ---- Reading config/hunter_skins.json ---------------------------------------------------

namespace {
const EnumNames<HunterSkin> kHunterSkinNames = GameEnumNames<HunterSkin>("HunterSkin");
const bool kRegistered = ConfigReaders::Add({HunterSkinConfigGroup::File, &HunterSkinConfigGroup::Read});
}  // namespace

void HunterSkinConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    HunterSkinConfigGroup& group = target.game.hunterSkinConfigGroup;
    root.WarnUnknownMembers({"skinConfigs", "path"});
    std::vector<std::string> images;
    group._path = root.StringOr("path", "");
    bool allIdsRead = true;
    root.Objects("skinConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"id", "icon", "lvRequire"});
        HunterSkinConfig skin;
        const std::optional<HunterSkin> id = ConfigFields::Enum(item, "id", kHunterSkinNames);
        skin.id = id.value_or(HunterSkin::Default);
        skin.icon = ConfigFields::ImageName(item, "icon", images);
        // The owned-from-start outfit needs no wins; every other one at least one.
        skin.lvRequire = item.Int("lvRequire", ValueRange::AtLeast(skin.id == HunterSkin::Default ? 0 : 1));
        if (id && group.GetSkinConfig(*id))
            item.AddWarning("a second entry for " + std::string(ToString(*id)) + "; the first one is used");
        allIdsRead = allIdsRead && id;
        if (id) group.skinConfigs.push_back(std::move(skin));
    });
    ConfigFields::WarnMissingImages(root, target.database, images);
    if (!allIdsRead || !ConfigFields::HasArray(root, "skinConfigs")) return;
    for (const auto& [skin, name] : Members<HunterSkin>())
        if (!group.GetSkinConfig(skin))
            root.AddError("skinConfigs",
                          "no entry for " + std::string(name) + " (every hunter outfit needs one)");
}
