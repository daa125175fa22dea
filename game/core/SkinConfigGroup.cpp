#include "game/core/SkinConfigGroup.h"

#include "game/core/GameEnumNames.h"

#include "game/core/GameConfig.h"

#include "engine/assets/ValueRange.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

const SkinConfig* SkinConfigGroup::GetSkinConfig(Skin skin) const {
    for (const SkinConfig& config : skinConfigs)
        if (config.id == skin) return &config;
    return nullptr;
}

// ---- Reading config/skins.json ----------------------------------------------------------

namespace {
const EnumNames<Skin> kSkinNames = GameEnumNames<Skin>("Skin");
const bool kRegistered = ConfigReaders::Add({SkinConfigGroup::File, &SkinConfigGroup::Read});
}  // namespace

void SkinConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    SkinConfigGroup& group = target.game.skinConfigGroup;
    root.WarnUnknownMembers({"skinConfigs", "path"});
    std::vector<std::string> images;
    group._path = root.StringOr("path", "");
    // An entry whose id cannot be read is left out, and then so is the missing-outfit check: the
    // id's own error already says what is wrong.
    bool allIdsRead = true;
    root.Objects("skinConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"id", "icon", "price", "useAds"});
        SkinConfig skin;
        const std::optional<Skin> id = ConfigFields::Enum(item, "id", kSkinNames);
        skin.id = id.value_or(Skin::Default);
        skin.icon = ConfigFields::ImageName(item, "icon", images);
        skin.useAds = item.BoolOr("useAds", false);
        // For an ad outfit the price counts the ads to watch.
        skin.price = item.Int("price", ValueRange::AtLeast(skin.useAds ? 1 : 0));
        if (id && group.GetSkinConfig(*id))
            item.AddWarning("a second entry for " + std::string(ToString(*id)) + "; the first one is used");
        allIdsRead = allIdsRead && id;
        if (id) group.skinConfigs.push_back(std::move(skin));
    });
    ConfigFields::WarnMissingImages(root, target.database, images);
    if (!allIdsRead || !ConfigFields::HasArray(root, "skinConfigs")) return;
    for (const auto& [skin, name] : Members<Skin>())
        if (skin != Skin::Default && !group.GetSkinConfig(skin))
            root.AddError("skinConfigs",
                          "no entry for " + std::string(name) + " (every outfit but Default needs one)");
}
