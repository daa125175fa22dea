/*
 * Reads the kinds of hiding place and turns the prop names in each into pointers to the prop
 * catalogue's entries. The names are looked up while reading, so the props must already be in
 * target.game; the registration names their file as its third argument. The regions own none of
 * the props, so the catalogue has to outlive them.
 */
#include "game/core/RegionConfigGroup.h"

#include "game/core/GameConfig.h"

#include "engine/assets/ValueRange.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

const RegionConfig* RegionConfigGroup::Find(std::string_view name) const {
    for (const auto& region : regionConfigs)
        if (region->name == name) return region.get();
    return nullptr;
}

// ---- Reading config/regions.json (after the props: regions name them) -------------------

namespace {
const bool kRegistered =
    ConfigReaders::Add({RegionConfigGroup::File, &RegionConfigGroup::Read, PropConfigGroup::File});
}  // namespace

void RegionConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    const PropConfigGroup& props = target.game.propConfigGroup;
    RegionConfigGroup& group = target.game.regionConfigGroup;
    root.WarnUnknownMembers({"regionConfigs"});
    root.Objects("regionConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"name", "fitProps"});
        auto region = std::make_unique<RegionConfig>();
        region->name = item.String("name", TextRule::NonEmpty);
        if (!region->name.empty() && group.Find(region->name))
            item.AddError("name",
                          "another region kind is already called " + ConfigFields::Quoted(region->name));
        // The list is used for its walk: the lambda fills region->fitProps itself, and the 0 it
        // returns goes into a result that is dropped. Unknown and repeated props therefore leave
        // no gap or null pointer.
        item.List<int>("fitProps", [&](JsonReader& entry) {
            const std::string name = entry.AsString(TextRule::NonEmpty);
            if (name.empty()) return 0;
            const PropConfig* prop = props.Find(name);
            if (!prop) {
                entry.AddError("unknown prop " + ConfigFields::Quoted(name) + "; props are named in " +
                               std::string(PropConfigGroup::File));
            } else if (region->Fits(prop)) {
                entry.AddWarning("the prop " + ConfigFields::Quoted(name) + " is listed twice");
            } else {
                region->fitProps.push_back(prop);
            }
            return 0;
        });
        // Looks at the JSON list and not at fitProps, so a list of unknown names gets their errors
        // but not this warning too.
        if (ConfigFields::HasArray(item, "fitProps") && item.Member("fitProps").Json().empty())
            item.Member("fitProps")
                .AddWarning("no prop fits this kind of place: every hider in it is suspicious");
        group.regionConfigs.push_back(std::move(region));
    });
}
