#include "game/core/ConfigLoader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/ValueRange.h"
#include "engine/audio/ClipRecipeReader.h"
#include "game/core/GameEnumNames.h"

// Sections: the whole load, game rates, reward features and leaderboard, outfits, maps, props and
// regions, sound.

namespace {

const EnumNames<Skin> kSkinNames = GameEnumNames<Skin>("Skin");
const EnumNames<HunterSkin> kHunterSkinNames = GameEnumNames<HunterSkin>("HunterSkin");
const EnumNames<RewardType> kRewardTypeNames = GameEnumNames<RewardType>("RewardType");
const EnumNames<TypeSound> kTypeSoundNames = GameEnumNames<TypeSound>("TypeSound");

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads an enumeration member; absent when it is missing or not a member (already reported).
template <class E>
std::optional<E> ReadEnum(JsonReader& reader, std::string_view member, const EnumNames<E>& names) {
    const size_t before = reader.Errors().Errors().size();
    const E value = reader.Enum(member, names);
    if (reader.Errors().Errors().size() != before) return std::nullopt;
    return value;
}

// An address inside the data folder, checked the way the asset database will take it.
std::string Address(JsonReader& reader, std::string_view member) {
    std::string address = reader.String(member, TextRule::NonEmpty);
    if (!address.empty())
        if (std::string problem = AssetDatabase::CheckRelativePath(address); !problem.empty())
            reader.AddError(member, "address " + Quoted(address) + " refused: " + problem);
    return address;
}

// An image name (an icon, a map preview): a texture under textures/, as a recipe or a PNG. A name
// that could not be a file is an error at its member; the name is added to `named` for
// WarnMissingImages.
std::string ImageName(JsonReader& reader, std::string_view member, std::vector<std::string>& named) {
    std::string name = reader.StringOr(member, "");
    if (name.empty()) return name;
    if (std::string problem = AssetDatabase::CheckRelativePath(name); !problem.empty()) {
        reader.AddError(member, "image name " + Quoted(name) + " refused: " + problem);
    } else {
        named.push_back(name);
    }
    return name;
}

// One warning for a file whose images are not there yet: the screens show nothing for them.
void WarnMissingImages(JsonReader& root, const AssetDatabase& database,
                       const std::vector<std::string>& named) {
    std::vector<std::string> missing;
    for (const std::string& name : named) {
        std::error_code error;
        const std::filesystem::path base = database.DataFolder() / "textures" / name;
        if (!std::filesystem::is_regular_file(base.string() + ".json", error) &&
            !std::filesystem::is_regular_file(base.string() + ".png", error))
            missing.push_back(name);
    }
    if (missing.empty()) return;
    std::string shown;
    for (size_t i = 0; i < missing.size() && i < 3; ++i) shown += (i ? ", " : "") + missing[i];
    if (missing.size() > 3) shown += ", ...";
    root.AddWarning(std::to_string(missing.size()) + " image(s) named here are not under textures/ (" +
                    shown + "); the screens show nothing for them");
}

}  // namespace

// ---- The whole load ----------------------------------------------------------------------

const std::vector<ConfigLoader::File>& ConfigLoader::Files() {
    static const std::vector<File> files = {
        {GameFile, [](JsonReader& root, Target& t) { ReadGame(root, t.game); }},
        {ExtraFeaturesFile,
         [](JsonReader& root, Target& t) { ReadExtraFeatures(root, t.database, t.game.extraFeatureConfig); }},
        {TiersFile,
         [](JsonReader& root, Target& t) { ReadTiers(root, t.database, t.game.extraFeatureConfig); }},
        {SkinsFile, [](JsonReader& root, Target& t) { ReadSkins(root, t.database, t.game.skinConfigGroup); }},
        {HunterSkinsFile, [](JsonReader& root,
                             Target& t) { ReadHunterSkins(root, t.database, t.game.hunterSkinConfigGroup); }},
        {MapsFile, [](JsonReader& root, Target& t) { ReadMaps(root, t.database, t.game.mapCfgGroup); }},
        {PropsFile, [](JsonReader& root, Target& t) { ReadProps(root, t.database, t.game.propConfigGroup); }},
        // After the props: regions name them.
        {RegionsFile, [](JsonReader& root,
                         Target& t) { ReadRegions(root, t.game.propConfigGroup, t.game.regionConfigGroup); }},
        {SoundFile, [](JsonReader& root, Target& t) { ReadSound(root, t.sound); }},
    };
    return files;
}

bool ConfigLoader::Load(const AssetDatabase& database, GameConfig& game, SoundConfig& sound,
                        AssetErrors& errors) {
    const size_t errorsBefore = errors.Errors().size();
    Target target{database, game, sound};
    for (const File& file : Files()) {
        // The database reports a file that cannot be read or parsed.
        AssetHandle asset = database.ReadJson(file.path, errors);
        if (!asset) continue;
        JsonReader root(asset, errors);
        if (!root.Json().is_object()) {
            root.AddError("expected an object, got " + JsonReader::Describe(root.Json()));
            continue;
        }
        file.read(root, target);
    }
    return errors.Errors().size() == errorsBefore;
}

// ---- Game rates --------------------------------------------------------------------------

void ConfigLoader::ReadGame(JsonReader& root, GameConfig& game) {
    root.WarnUnknownMembers({"maxOfflineRemindMinute", "hunterIgnoreSusRate", "cantHidePropRate", "botConfig",
                             "propHighlightProfile"});
    game.maxOfflineRemindMinute =
        root.IntOr("maxOfflineRemindMinute", game.maxOfflineRemindMinute, ValueRange::AtLeast(0));
    game.hunterIgnoreSusRate =
        root.FloatOr("hunterIgnoreSusRate", game.hunterIgnoreSusRate, ValueRange::Unit());
    game.cantHidePropRate = root.FloatOr("cantHidePropRate", game.cantHidePropRate, ValueRange::Unit());
    root.Object("botConfig", [&](JsonReader& bot) {
        bot.WarnUnknownMembers({"hideSuccessRate"});
        game.botConfig.hideSuccessRate = bot.Float("hideSuccessRate", ValueRange::Unit());
    });
    root.Object("propHighlightProfile", [&](JsonReader& profile) {
        profile.WarnUnknownMembers({"outlineColor", "outlineWidth"});
        game.propHighlightProfile.outlineColor = profile.Colour("outlineColor");
        game.propHighlightProfile.outlineWidth = profile.Float("outlineWidth", ValueRange::Above(0));
    });
}

// ---- Reward features and leaderboard -----------------------------------------------------

void ConfigLoader::ReadExtraFeatures(JsonReader& root, const AssetDatabase& database,
                                     ExtraFeatureConfig& extra) {
    root.WarnUnknownMembers({"onlineRewardInterval", "onlineRewardValue", "freeSpinInterval",
                             "luckyWheelCoinRewardValues", "chestRoomCoinRewardValues",
                             "dailyRewardCoinRewardValues", "nameList", "tierConfigPath", "rankToScoreCurve",
                             "minDecreaseRankOfflineTime", "decreaseRankTimeInterval",
                             "decreaseRankScoreOffset"});
    extra.onlineRewardInterval = root.Int("onlineRewardInterval", ValueRange::AtLeast(1));
    extra.onlineRewardValue = root.Int("onlineRewardValue", ValueRange::AtLeast(1));
    extra.freeSpinInterval = root.Int("freeSpinInterval", ValueRange::AtLeast(1));

    // The popups draw their slots from these pools without putting values back.
    struct RewardPool {
        const char* member;
        std::vector<int32_t>* values;
        size_t needed;
        const char* why;
    };
    const RewardPool pools[] = {
        {"luckyWheelCoinRewardValues", &extra.luckyWheelCoinRewardValues, 7, "the wheel's seven coin slots"},
        {"chestRoomCoinRewardValues", &extra.chestRoomCoinRewardValues, 8, "the room's eight coin chests"},
        {"dailyRewardCoinRewardValues", &extra.dailyRewardCoinRewardValues, 6, "daily items 1 to 6"},
    };
    for (const RewardPool& pool : pools) {
        *pool.values = root.IntList(pool.member, ValueRange::AtLeast(1));
        if (root.Has(pool.member) && root.Member(pool.member).Json().is_array() &&
            pool.values->size() < pool.needed)
            root.AddError(pool.member, "expected at least " + std::to_string(pool.needed) + " values for " +
                                           pool.why + ", got " + std::to_string(pool.values->size()));
    }

    const std::string nameFile = Address(root, "nameList");
    if (!nameFile.empty() && AssetDatabase::CheckRelativePath(nameFile).empty())
        ReadNameList(database, nameFile, root.Errors(), extra);
    extra._tierConfigPath = root.StringOr("tierConfigPath", "");

    ReadCurve(root, extra);
    extra.minDecreaseRankOfflineTime = root.Int("minDecreaseRankOfflineTime", ValueRange::AtLeast(0));
    extra.decreaseRankTimeInterval = root.Int("decreaseRankTimeInterval", ValueRange::AtLeast(1));
    extra.decreaseRankScoreOffset = root.Int("decreaseRankScoreOffset", ValueRange::AtLeast(0));
}

void ConfigLoader::ReadNameList(const AssetDatabase& database, std::string_view file, AssetErrors& errors,
                                ExtraFeatureConfig& extra) {
    AssetHandle asset = database.ReadJson(file, errors);
    if (!asset) return;
    JsonReader root(asset, errors);
    const std::vector<std::string> names = root.StringList("names", TextRule::NonEmpty);
    if (root.Has("names") && root.Member("names").Json().is_array() && names.empty())
        root.AddError("names", "expected at least one name for the bots and leaderboard rivals");
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && !seen.insert(names[i]).second)
            root.Member("names").Item(i).AddWarning("the name " + Quoted(names[i]) + " is listed twice");
    extra.nameList = asset.Json().dump();
}

void ConfigLoader::ReadCurve(JsonReader& root, ExtraFeatureConfig& extra) {
    bool ordered = true;
    root.Objects("rankToScoreCurve", [&](JsonReader& key) {
        key.WarnUnknownMembers({"time", "value"});
        ExtraFeatureConfig::CurveKey read;
        read.time = key.Float("time", ValueRange::AtLeast(1));
        read.value = key.Float("value", ValueRange::AtLeast(0));
        if (!extra.rankToScoreCurve.empty() && read.time <= extra.rankToScoreCurve.back().time) {
            key.AddError("time", "expected a rank above the previous key's " +
                                     ValueRange::FormatNumber(extra.rankToScoreCurve.back().time) +
                                     " (keys go by rising rank), got " + ValueRange::FormatNumber(read.time));
            ordered = false;
        }
        extra.rankToScoreCurve.push_back(read);
    });
    if (!root.Has("rankToScoreCurve") || !root.Member("rankToScoreCurve").Json().is_array() || !ordered)
        return;
    if (extra.rankToScoreCurve.size() < 2) {
        root.AddError("rankToScoreCurve",
                      "expected at least two keys, got " + std::to_string(extra.rankToScoreCurve.size()));
        return;
    }
    extra.UpdateCurveLine();
    // The leaderboard stretches the curve's tail along this line down to score 0.
    if (!(extra.A() < 0))
        root.AddError("rankToScoreCurve",
                      "expected the two keys of largest rank to fall in score, got a slope of " +
                          ValueRange::FormatNumber(extra.A()));
}

void ConfigLoader::ReadTiers(JsonReader& root, const AssetDatabase& database, ExtraFeatureConfig& extra) {
    root.WarnUnknownMembers({"tierConfigs"});
    std::set<int32_t> scores;
    std::vector<std::string> images;
    root.Objects("tierConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"tierName", "scoreRequire", "icon", "rewardType", "coinRewardValue"});
        TierConfig tier;
        tier.tierName = item.String("tierName", TextRule::NonEmpty);
        tier.scoreRequire = item.Int("scoreRequire", ValueRange::AtLeast(0));
        tier.icon = ImageName(item, "icon", images);
        tier.rewardType = item.Enum("rewardType", kRewardTypeNames);
        tier.coinRewardValue = item.IntOr("coinRewardValue", 0, ValueRange::AtLeast(0));
        if (item.Has("scoreRequire") && !scores.insert(tier.scoreRequire).second)
            item.AddError("scoreRequire",
                          "another tier already starts at " + std::to_string(tier.scoreRequire));
        extra.tierConfigs.push_back(std::move(tier));
    });
    if (root.Has("tierConfigs") && root.Member("tierConfigs").Json().is_array() && !scores.contains(0))
        root.AddError("tierConfigs", "expected a tier with scoreRequire 0, so that every score has a tier");
    WarnMissingImages(root, database, images);
}

// ---- Outfits -----------------------------------------------------------------------------

void ConfigLoader::ReadSkins(JsonReader& root, const AssetDatabase& database, SkinConfigGroup& group) {
    root.WarnUnknownMembers({"skinConfigs", "path"});
    std::vector<std::string> images;
    group._path = root.StringOr("path", "");
    // An entry whose id cannot be read is left out, and then so is the missing-outfit check: the
    // id's own error already says what is wrong.
    bool allIdsRead = true;
    root.Objects("skinConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"id", "icon", "price", "useAds"});
        SkinConfig skin;
        const std::optional<Skin> id = ReadEnum(item, "id", kSkinNames);
        skin.id = id.value_or(Skin::Default);
        skin.icon = ImageName(item, "icon", images);
        skin.useAds = item.BoolOr("useAds", false);
        // For an ad outfit the price counts the ads to watch.
        skin.price = item.Int("price", ValueRange::AtLeast(skin.useAds ? 1 : 0));
        if (id && group.GetSkinConfig(*id))
            item.AddWarning("a second entry for " + std::string(ToString(*id)) + "; the first one is used");
        allIdsRead = allIdsRead && id;
        if (id) group.skinConfigs.push_back(std::move(skin));
    });
    WarnMissingImages(root, database, images);
    if (!allIdsRead || !root.Has("skinConfigs") || !root.Member("skinConfigs").Json().is_array()) return;
    for (const auto& [skin, name] : Members<Skin>())
        if (skin != Skin::Default && !group.GetSkinConfig(skin))
            root.AddError("skinConfigs",
                          "no entry for " + std::string(name) + " (every outfit but Default needs one)");
}

void ConfigLoader::ReadHunterSkins(JsonReader& root, const AssetDatabase& database,
                                   HunterSkinConfigGroup& group) {
    root.WarnUnknownMembers({"skinConfigs", "path"});
    std::vector<std::string> images;
    group._path = root.StringOr("path", "");
    bool allIdsRead = true;
    root.Objects("skinConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"id", "icon", "lvRequire"});
        HunterSkinConfig skin;
        const std::optional<HunterSkin> id = ReadEnum(item, "id", kHunterSkinNames);
        skin.id = id.value_or(HunterSkin::Default);
        skin.icon = ImageName(item, "icon", images);
        // The owned-from-start outfit needs no wins; every other one at least one.
        skin.lvRequire = item.Int("lvRequire", ValueRange::AtLeast(skin.id == HunterSkin::Default ? 0 : 1));
        if (id && group.GetSkinConfig(*id))
            item.AddWarning("a second entry for " + std::string(ToString(*id)) + "; the first one is used");
        allIdsRead = allIdsRead && id;
        if (id) group.skinConfigs.push_back(std::move(skin));
    });
    WarnMissingImages(root, database, images);
    if (!allIdsRead || !root.Has("skinConfigs") || !root.Member("skinConfigs").Json().is_array()) return;
    for (const auto& [skin, name] : Members<HunterSkin>())
        if (!group.GetSkinConfig(skin))
            root.AddError("skinConfigs",
                          "no entry for " + std::string(name) + " (every hunter outfit needs one)");
}

// ---- Maps --------------------------------------------------------------------------------

void ConfigLoader::ReadMaps(JsonReader& root, const AssetDatabase& database, MapConfigGroup& group) {
    root.WarnUnknownMembers({"mapConfigs", "path"});
    std::vector<std::string> images;
    group._path = root.StringOr("path", "");
    root.Objects("mapConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers(
            {"mapRef", "mapName", "mapPreview", "nextMapInterval", "hideTime", "huntTime", "runTime"});
        auto map = std::make_unique<MapConfig>();
        map->mapRef = Address(item, "mapRef");
        // Named here, at the entry that refers to it, not only by the file the map load misses.
        if (!map->mapRef.empty() && AssetDatabase::CheckRelativePath(map->mapRef).empty()) {
            const std::string file = AssetDatabase::FileOfAddress(map->mapRef);
            std::error_code error;
            if (!std::filesystem::is_regular_file(database.DataFolder() / file, error))
                item.AddError("mapRef", "no map file " + database.DisplayPath(file));
        }
        map->mapName = item.String("mapName", TextRule::NonEmpty);
        map->mapPreview = ImageName(item, "mapPreview", images);
        map->nextMapInterval = item.Int("nextMapInterval", ValueRange::AtLeast(1));
        map->hideTime = item.IntOr("hideTime", map->hideTime, ValueRange::AtLeast(1));
        map->huntTime = item.IntOr("huntTime", map->huntTime, ValueRange::AtLeast(1));
        map->runTime = item.IntOr("runTime", map->runTime, ValueRange::AtLeast(1));
        group.mapConfigs.push_back(std::move(map));
    });
    WarnMissingImages(root, database, images);
    // Levels go on past the first map's run, and the walk then continues from the second map.
    if (root.Has("mapConfigs") && root.Member("mapConfigs").Json().is_array() && group.mapConfigs.size() < 2)
        root.AddError("mapConfigs",
                      "expected at least two maps (after the first map's run the levels continue "
                      "from the second), got " +
                          std::to_string(group.mapConfigs.size()));
}

// ---- Props and regions -------------------------------------------------------------------

void ConfigLoader::ReadProps(JsonReader& root, const AssetDatabase& database, PropConfigGroup& group) {
    root.WarnUnknownMembers({"propConfigs", "iconSprites", "path"});
    group._path = root.StringOr("path", "");
    std::vector<std::string> images;
    group._iconSprites =
        root.OptionalList<std::string>("iconSprites", [](JsonReader& item) { return item.AsString(); });
    root.Objects("propConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"name", "modelTemplate", "icon"});
        auto prop = std::make_unique<PropConfig>();
        prop->name = item.String("name", TextRule::NonEmpty);
        if (!prop->name.empty() && group.Find(prop->name))
            item.AddError("name", "another prop is already called " + Quoted(prop->name));
        prop->modelTemplate = Address(item, "modelTemplate");
        if (!prop->modelTemplate.empty() && AssetDatabase::CheckRelativePath(prop->modelTemplate).empty()) {
            const std::string file = AssetDatabase::FileOfAddress(prop->modelTemplate);
            std::error_code error;
            if (!std::filesystem::is_regular_file(database.DataFolder() / file, error))
                item.AddError("modelTemplate", "no model file " + database.DisplayPath(file));
        }
        prop->icon = ImageName(item, "icon", images);
        group.propConfig.push_back(std::move(prop));
    });
    WarnMissingImages(root, database, images);
    if (root.Has("propConfigs") && root.Member("propConfigs").Json().is_array() && group.propConfig.empty())
        root.AddError("propConfigs", "expected at least one prop");
}

void ConfigLoader::ReadRegions(JsonReader& root, const PropConfigGroup& props, RegionConfigGroup& group) {
    root.WarnUnknownMembers({"regionConfigs"});
    root.Objects("regionConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"name", "fitProps"});
        auto region = std::make_unique<RegionConfig>();
        region->name = item.String("name", TextRule::NonEmpty);
        if (!region->name.empty() && group.Find(region->name))
            item.AddError("name", "another region kind is already called " + Quoted(region->name));
        item.List<int>("fitProps", [&](JsonReader& entry) {
            const std::string name = entry.AsString(TextRule::NonEmpty);
            if (name.empty()) return 0;
            const PropConfig* prop = props.Find(name);
            if (!prop) {
                entry.AddError("unknown prop " + Quoted(name) + "; props are named in " +
                               std::string(PropsFile));
            } else if (region->Fits(prop)) {
                entry.AddWarning("the prop " + Quoted(name) + " is listed twice");
            } else {
                region->fitProps.push_back(prop);
            }
            return 0;
        });
        if (item.Has("fitProps") && item.Member("fitProps").Json().is_array() &&
            item.Member("fitProps").Json().empty())
            item.Member("fitProps")
                .AddWarning("no prop fits this kind of place: every hider in it is suspicious");
        group.regionConfigs.push_back(std::move(region));
    });
}

// ---- Sound -------------------------------------------------------------------------------

void ConfigLoader::ReadSound(JsonReader& root, SoundConfig& sound) {
    root.WarnUnknownMembers({"listBgm", "listSfx", "volumeBgm", "volumeSfx", "clips"});
    sound.volumeBgm = root.FloatOr("volumeBgm", sound.volumeBgm, ValueRange::Unit());
    sound.volumeSfx = root.FloatOr("volumeSfx", sound.volumeSfx, ValueRange::Unit());
    root.Objects("listBgm", [&](JsonReader& item) {
        item.WarnUnknownMembers({"name", "track"});
        Bgm bgm;
        bgm.name = item.String("name", TextRule::NonEmpty);
        bgm.track = item.String("track", TextRule::NonEmpty);
        // Several tracks may share a name: asking for it picks one of them at random.
        sound.listBgm.push_back(std::move(bgm));
    });
    std::set<TypeSound> listed;
    root.Objects("listSfx", [&](JsonReader& item) {
        item.WarnUnknownMembers({"typeSound", "audioClip"});
        const std::optional<TypeSound> read = ReadEnum(item, "typeSound", kTypeSoundNames);
        const TypeSound type = read.value_or(TypeSound::None);
        std::string clip = item.String("audioClip", TextRule::NonEmpty);
        if (read) {
            if (type == TypeSound::None)
                item.Member("typeSound").AddWarning("None plays nothing; its clip is never used");
            if (!listed.insert(type).second)
                item.AddError("typeSound", "a second clip for " + std::string(ToString(type)) +
                                               " (each effect is listed once)");
        }
        sound.listSfx.emplace_back(type, std::move(clip));
    });
    if (root.Has("listSfx") && root.Member("listSfx").Json().is_array()) {
        // Button is every missing effect's fallback.
        if (!listed.contains(TypeSound::Button))
            root.AddError("listSfx", "no clip for Button, the fallback of every effect without one");
        for (const auto& [type, name] : Members<TypeSound>())
            if (type != TypeSound::None && type != TypeSound::Button && !listed.contains(type))
                root.AddWarning("no clip for " + std::string(name) + "; it plays the Button clip");
    }
    if (root.Has("listBgm") && root.Member("listBgm").Json().is_array() && !sound.GetBgm("Background"))
        root.AddWarning("no track \"Background\": the game asks for it once the first level has loaded");
    // Clip recipes, keyed by clip name (members come in key order, so the list is sorted).
    root.OptionalMembers("clips", [&](const std::string& name, JsonReader& recipe) {
        sound.clips.push_back(ClipRecipeReader::Read(name, recipe));
    });
    // A clip without a recipe plays nothing: say which, once each.
    std::set<std::string> unmade;
    for (const Bgm& bgm : sound.listBgm)
        if (!bgm.track.empty() && !sound.GetClipRecipe(bgm.track)) unmade.insert(bgm.track);
    for (const Sfx& sfx : sound.listSfx)
        if (!sfx.Audioclip().empty() && !sound.GetClipRecipe(sfx.Audioclip())) unmade.insert(sfx.Audioclip());
    for (const std::string& clip : unmade)
        root.AddWarning("clip " + Quoted(clip) + " has no recipe in \"clips\"; it plays nothing");
}
