#pragma once
// What the hider and the hunter outfit catalogues share: the lookup by id, and the reading of
// their "skinConfigs" entries (id, icon and the catalogue's own members), with a warning for a
// second entry of one id, the icons checked against the data folder, and an error for each
// outfit that needs an entry and has none.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"
#include "game/core/ConfigFields.h"
#include "game/core/EnumTraits.h"

namespace OutfitCatalogue {

// The first entry for `id`; absent when it has none.
template <class Config, class Id>
const Config* Find(const std::vector<Config>& configs, Id id) {
    for (const Config& config : configs)
        if (config.id == id) return &config;
    return nullptr;
}

// Reads root's "skinConfigs" into `configs`: each entry's id and icon, then `readRest(item,
// config)` for the catalogue's own members (`members` lists every member an entry may have).
// An outfit for which `needsEntry(id)` holds and that has no entry is an error, which `whoNeeds`
// explains ("every hunter outfit needs one").
template <class Config, class Id, class ReadRest, class NeedsEntry>
void ReadEntries(JsonReader& root, const AssetDatabase& database, std::vector<Config>& configs,
                 const EnumNames<Id>& names, std::initializer_list<std::string_view> members,
                 ReadRest readRest, NeedsEntry needsEntry, std::string_view whoNeeds) {
    std::vector<std::string> images;
    // An entry whose id cannot be read is left out, and then so is the missing-outfit check: the
    // id's own error already says what is wrong.
    bool allIdsRead = true;
    root.Objects("skinConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers(members);
        Config config;
        const std::optional<Id> id = ConfigFields::Enum(item, "id", names);
        config.id = id.value_or(Id::Default);
        config.icon = ConfigFields::ImageName(item, "icon", images);
        readRest(item, config);
        if (id && Find(configs, *id))
            item.AddWarning("a second entry for " + std::string(ToString(*id)) + "; the first one is used");
        allIdsRead = allIdsRead && id;
        if (id) configs.push_back(std::move(config));
    });
    ConfigFields::WarnMissingImages(root, database, images);
    if (!allIdsRead || !ConfigFields::HasArray(root, "skinConfigs")) return;
    for (const auto& [outfit, name] : Members<Id>())
        if (needsEntry(outfit) && !Find(configs, outfit))
            root.AddError("skinConfigs",
                          "no entry for " + std::string(name) + " (" + std::string(whoNeeds) + ")");
}

}  // namespace OutfitCatalogue
