/*
 * Reads the prop catalogue and finds a prop by its name. Read appends one PropConfig per entry and
 * uses Find on the part filled so far to catch repeated names. Each prop is allocated on its own,
 * so pointers to it, such as those in RegionConfig::fitProps, stay valid while the vector grows.
 */
#include "game/core/PropConfigGroup.h"

#include "game/core/GameConfig.h"

#include "engine/assets/ValueRange.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

const PropConfig* PropConfigGroup::Find(std::string_view name) const {
    for (const auto& prop : propConfig)
        if (prop->name == name) return prop.get();
    return nullptr;
}

// ---- Reading config/props.json ----------------------------------------------------------

namespace {
const bool kRegistered = ConfigReaders::Add({PropConfigGroup::File, &PropConfigGroup::Read});
}  // namespace

void PropConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    PropConfigGroup& group = target.game.propConfigGroup;
    root.WarnUnknownMembers({"propConfigs", "iconSprites", "path"});
    group._path = root.StringOr("path", "");
    std::vector<std::string> images;
    group._iconSprites =
        root.OptionalList<std::string>("iconSprites", [](JsonReader& item) { return item.AsString(); });
    root.Objects("propConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"name", "modelTemplate", "icon"});
        auto prop = std::make_unique<PropConfig>();
        prop->name = item.String("name", TextRule::NonEmpty);
        // Runs before push_back, or the prop would find itself. The repeated prop is still added
        // after its error, and Find goes on returning the earlier one.
        if (!prop->name.empty() && group.Find(prop->name))
            item.AddError("name", "another prop is already called " + ConfigFields::Quoted(prop->name));
        prop->modelTemplate = ConfigFields::ExistingAddress(item, "modelTemplate", target.database, "model");
        prop->icon = ConfigFields::ImageName(item, "icon", images);
        group.propConfig.push_back(std::move(prop));
    });
    ConfigFields::WarnMissingImages(root, target.database, images);
    // The HasArray test keeps a missing array from being reported as an empty catalogue as well.
    if (ConfigFields::HasArray(root, "propConfigs") && group.propConfig.empty())
        root.AddError("propConfigs", "expected at least one prop");
}
