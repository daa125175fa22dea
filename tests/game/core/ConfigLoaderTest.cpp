/*
 * Loads whole data folders and checks both the values read and the exact problem lines reported.
 * Most tests make a ConfigCopy, damage one or more values in it, and run a LoadOf over the folder,
 * which keeps the records and errors of that single load. The ConfigManager tests load twice
 * through the singleton to show that a failed load leaves the earlier configuration in use. The
 * curve and lookup tests fill the records in memory and touch no file.
 */
#include "game/core/ConfigLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/JsonReader.h"
#include "engine/assets/ValueRange.h"
#include "engine/render/UiTheme.h"
#include "engine/ui/UiStyle.h"
#include "game/characters/CharacterTuning.h"
#include "game/core/ConfigManager.h"
#include "game/core/ConfigReaders.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const fs::path kShippedData = HS_SOURCE_DIR "/assets";

// A copy of the shipped configuration (config/ and ui/) in a temporary data folder, with a stand-in model
// file for every prop, so that one test can break one value and see what the loader says.
class ConfigCopy {
public:
    ConfigCopy() {
        _folder = _temp.path();
        fs::copy(kShippedData / "config", _folder / "config", fs::copy_options::recursive);
        fs::copy(kShippedData / "ui", _folder / "ui", fs::copy_options::recursive);
        fs::create_directories(_folder / "models/props");
        fs::create_directories(_folder / "maps");
        const ordered_json maps = Read("config/maps.json");
        for (const auto& map : maps["mapConfigs"])
            std::ofstream(_folder / (map["mapRef"].get<std::string>() + ".json")) << "{}";
        const ordered_json props = Read("config/props.json");
        for (const auto& prop : props["propConfigs"])
            std::ofstream(_folder / (prop["modelTemplate"].get<std::string>() + ".json")) << "{}";
    }
    const fs::path& folder() const { return _folder; }

    // Parses the file as it stands now, so successive Set calls on one file add up. The ordered
    // type keeps the members in the file's own order when Set writes them back.
    ordered_json Read(const std::string& file) const {
        std::ifstream in(_folder / file);
        return ordered_json::parse(in);
    }
    // Replaces the value at `pointer`; a null value removes it.
    void Set(const std::string& file, const std::string& pointer, const ordered_json& value) {
        ordered_json document = Read(file);
        const ordered_json::json_pointer at(pointer);
        // Removal goes through the parent, since a value cannot erase itself. In an array the last
        // part of the pointer is an index and the later items move down by one; in an object it is
        // a key. For a top-level member such as /onlineRewardValue the parent is the whole
        // document.
        if (value.is_null()) {
            ordered_json& parent = document[at.parent_pointer()];
            if (parent.is_array()) {
                parent.erase(std::stoul(at.back()));
            } else {
                parent.erase(at.back());
            }
        } else {
            // A pointer to a member that does not exist adds it instead of failing. The
            // unknown-member test relies on this, but a mistyped pointer elsewhere would leave the
            // intended value untouched.
            document[at] = value;
        }
        WriteText(file, document.dump(2));
    }
    // The text is not checked as JSON, so a test can write a malformed file. The stream is a
    // temporary and closes at the end of the statement, so a load that follows sees the full text.
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream(_folder / file) << text;
    }

private:
    TempFolder _temp{"config-test"};
    fs::path _folder;
};

// One load of a data folder: what it read and what it reported.
struct LoadOf {
    explicit LoadOf(const fs::path& folder)
        : database(folder), ok(ConfigLoader::Load(database, game, sound, errors)) {}
    // The order of these members matters: they are initialised as declared, and the load that sets
    // ok writes into game, sound and errors. With ok placed above them, the load would fill
    // objects not yet constructed.
    AssetDatabase database;
    GameConfig game;
    SoundConfig sound;
    AssetErrors errors;
    bool ok;
};

TEST(ConfigLoaderTest, ShippedConfigurationLoadsCleanly) {
    const LoadOf load(kShippedData);
    const GameConfig& game = load.game;
    EXPECT_TRUE(load.ok) << load.errors.Report();
    EXPECT_TRUE(load.errors.Warnings().empty()) << load.errors.Report();

    // What the rest of the game leans on: the map catalogue, a fitting-prop list, the names.
    ASSERT_EQ(game.mapCfgGroup.mapConfigs.size(), 4u);
    // Other tests reach this map by its position, as /mapConfigs/1, so reordering the shipped list
    // breaks them too.
    EXPECT_EQ(game.mapCfgGroup.mapConfigs[1]->mapRef, "maps/house");
    EXPECT_GE(game.propConfigGroup.propConfig.size(), 24u);
    const RegionConfig* kitchen = game.regionConfigGroup.Find("Kitchen");
    ASSERT_TRUE(kitchen);
    EXPECT_TRUE(kitchen->Fits(game.propConfigGroup.Find("Fridge")));
    EXPECT_FALSE(kitchen->Fits(game.propConfigGroup.Find("Bathtub")));
    // In the designer's file nameList is the address of another file; after the load the same
    // field holds that file's JSON text, which is why it can be parsed here.
    const auto names = nlohmann::json::parse(game.extraFeatureConfig.nameList);
    EXPECT_GE(names["names"].size(), 60u);
    // A() is the slope of the line that carries the rank curve on past its keys: below zero means
    // that a larger rank number has a lower score.
    EXPECT_LT(game.extraFeatureConfig.A(), 0.f);
}

// One bad value in any designer file (the core's catalogues, build settings, characters, the
// UI's look, the services) gives one line with its file and pointer, in the one pass.
TEST(ConfigLoaderTest, OneBadValueGivesOneLineWithFileAndPointer) {
    struct Case {
        std::string file;
        std::string pointer;
        ordered_json value;  // null removes the member or item
        // Where the loader reports the fault, which may be above the value that was changed.
        // Removing /skinConfigs/9 is reported at the list, since the missing item has no place of
        // its own, and a missing top-level member is reported at the root, the empty pointer.
        std::string errorPointer;
        std::string message;
    };
    const Case cases[] = {
        {"config/skins.json", "/skinConfigs/3/price", -5, "/skinConfigs/3/price",
         "expected an integer >= 0, got -5"},
        {"config/skins.json", "/skinConfigs/4/price", 0, "/skinConfigs/4/price",
         "expected an integer >= 1, got 0"},
        {"config/skins.json", "/skinConfigs/9", nullptr, "/skinConfigs",
         "no entry for Skin9 (every outfit but Default needs one)"},
        {"config/hunter_skins.json", "/skinConfigs/3/lvRequire", 0, "/skinConfigs/3/lvRequire",
         "expected an integer >= 1, got 0"},
        {"config/hunter_skins.json", "/skinConfigs/2/id", "Hunter2", "/skinConfigs/2/id",
         "expected a HunterSkin name, got \"Hunter2\""},
        {"config/game.json", "/hunterIgnoreSusRate", 1.5, "/hunterIgnoreSusRate",
         "expected a number in [0, 1], got 1.5"},
        {"config/maps.json", "/mapConfigs/1/nextMapInterval", 0, "/mapConfigs/1/nextMapInterval",
         "expected an integer >= 1, got 0"},
        {"config/maps.json", "/mapConfigs/2/mapRef", "../maps/office", "/mapConfigs/2/mapRef",
         "address \"../maps/office\" refused: it leaves the data folder (\"..\")"},
        {"config/maps.json", "/mapConfigs",
         ordered_json::array({{{"mapRef", "maps/house"}, {"mapName", "House"}, {"nextMapInterval", 3}}}),
         "/mapConfigs",
         "expected at least two maps (after the first map's run the levels continue from the second), got 1"},
        {"config/regions.json", "/regionConfigs/1/fitProps/0", "Fridgee", "/regionConfigs/1/fitProps/0",
         "unknown prop \"Fridgee\"; props are named in config/props.json"},
        {"config/extra_features.json",
         "/luckyWheelCoinRewardValues",
         {100, 200},
         "/luckyWheelCoinRewardValues",
         "expected at least 7 values for the wheel's seven coin slots, got 2"},
        {"config/extra_features.json", "/rankToScoreCurve/2/time", 5, "/rankToScoreCurve/2/time",
         "expected a rank above the previous key's 10 (keys go by rising rank), got 5"},
        {"config/extra_features.json", "/onlineRewardValue", nullptr, "",
         "missing member \"onlineRewardValue\""},
        {"config/tiers.json", "/tierConfigs/0/scoreRequire", 10, "/tierConfigs",
         "expected a tier with scoreRequire 0, so that every score has a tier"},
        {"config/sound.json", "/listSfx/3/typeSound", "Button", "/listSfx/3/typeSound",
         "a second clip for Button (each effect is listed once)"},
        {"config/build_settings.json", "/aoaOrientation", "Sideways", "/aoaOrientation",
         "expected Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight, got \"Sideways\""},
        {"config/characters.json", "/botHider/speed", 0, "/botHider/speed", "expected a number > 0, got 0"},
        {"config/services.json", "/mediation/showFailRate", 3, "/mediation/showFailRate",
         "expected a number in [0, 1], got 3"},
        {"ui/theme.json", "/sizes/small", -40, "/sizes/small", "expected a number > 0, got -40"},
        {"ui/style.json", "/cornerRadius", "round", "/cornerRadius", "expected a number >= 0, got \"round\""},
        {"ui/multiplier_bar.json", "/sweepSeconds", 0, "/sweepSeconds",
         "expected a number in [0.1, 30], got 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + c.pointer);
        // A new copy for each case keeps one case's damage out of the next.
        ConfigCopy copy;
        copy.Set(c.file, c.pointer, c.value);
        const LoadOf load(copy.folder());
        EXPECT_FALSE(load.ok);
        // ElementsAre with one item also fails on extra lines, so a fault that sets off a second
        // report is caught.
        EXPECT_THAT(load.errors.Errors(), ElementsAre(AssetErrors::FormatLine(
                                              load.database.DisplayPath(c.file), c.errorPointer, c.message)));
    }
}

TEST(ConfigLoaderTest, AnUnknownMemberIsOnlyAWarning) {
    ConfigCopy copy;
    // The member is added beside the correct gameName, so nothing required is missing and the load
    // can still succeed.
    copy.Set("config/build_settings.json", "/gameNmae", "Typo");
    const LoadOf load(copy.folder());
    EXPECT_TRUE(load.ok) << load.errors.Report();
    EXPECT_THAT(load.errors.Warnings(),
                ::testing::Contains(HasSubstr("build_settings.json: (root): unknown member \"gameNmae\"")));
}

// A record of another folder registers its own file's reader: the load reads it with the rest,
// after the file it names, and reports its problems in the same pass.
struct PatrolTuning {
    // The default lies outside the reader's range of 1 and up, so a record that was never filled
    // cannot pass for one that was read.
    int32_t laps = 0;
    bool soundReadFirst = false;
};
// Record gives the loader's own PatrolTuning inside the game configuration, and FindRecord finds
// the same one later. The sound list starts empty and is filled from the sound file, so a
// non-empty list here shows that file was read earlier.
void ReadPatrolTuning(JsonReader& root, ConfigTarget& target) {
    PatrolTuning& tuning = target.game.Record<PatrolTuning>();
    tuning.laps = root.Int("laps", ValueRange::AtLeast(1));
    tuning.soundReadFirst = !target.sound.listSfx.empty();
}

TEST(ConfigLoaderTest, ARecordRegisteredInItsOwnFileIsReadInTheSamePass) {
    constexpr std::string_view kFile = "config/a_patrol.json";  // sorts first, yet reads after sound
    // The third field names the file that must be read before this one; the file's name alone
    // would put it ahead of the sound file.
    ASSERT_TRUE(ConfigReaders::Add({kFile, &ReadPatrolTuning, SoundConfig::File}));
    // The registration outlasts the test body. A failed ASSERT returns early, and without this
    // guard the reader would stay registered for the loads of later tests. When the test reaches
    // its own Remove, the second call made here finds nothing and does no harm.
    struct Unregister {
        ~Unregister() { ConfigReaders::Remove("config/a_patrol.json"); }
    } unregister;

    ConfigCopy copy;
    copy.WriteText(std::string(kFile), R"({"laps": 0})");
    copy.Set("config/game.json", "/cantHidePropRate", 2);
    {
        const LoadOf load(copy.folder());
        EXPECT_FALSE(load.ok);
        // Both faults must come from the same load, one from the registered reader and one from a
        // built-in file. Their order is left open.
        EXPECT_THAT(load.errors.Errors(),
                    ::testing::UnorderedElementsAre(
                        AssetErrors::FormatLine(load.database.DisplayPath(std::string(kFile)), "/laps",
                                                "expected an integer >= 1, got 0"),
                        AssetErrors::FormatLine(load.database.DisplayPath("config/game.json"),
                                                "/cantHidePropRate", "expected a number in [0, 1], got 2")));
    }
    // Both files are repaired, so this second load succeeds and its record can be examined.
    copy.WriteText(std::string(kFile), R"({"laps": 3})");
    copy.Set("config/game.json", "/cantHidePropRate", 0.1);
    const LoadOf load(copy.folder());
    ASSERT_TRUE(load.ok) << load.errors.Report();
    const PatrolTuning* tuning = load.game.FindRecord<PatrolTuning>();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->laps, 3);
    EXPECT_TRUE(tuning->soundReadFirst);
    EXPECT_EQ(GameConfig().FindRecord<PatrolTuning>(), nullptr) << "made only by its reader";

    // Remove tells whether the file was registered, so the same call succeeds once and then
    // answers false.
    ASSERT_TRUE(ConfigReaders::Remove(kFile));
    EXPECT_FALSE(ConfigReaders::Remove(kFile));
}

TEST(ConfigLoaderTest, ModelsNamesListAndMalformedFilesAreReportedByFile) {
    ConfigCopy copy;
    fs::remove(copy.folder() / "models/props/piano.json");
    copy.WriteText("config/sound.json", "{\n  \"volumeBgm\": 0.5,\n}\n");
    copy.Set("config/extra_features.json", "/nameList", "config/no_names.json");
    const LoadOf load(copy.folder());
    EXPECT_FALSE(load.ok);
    const std::vector<std::string>& errors = load.errors.Errors();
    // The checks below go by position: the missing name list, then the props, then the sound file.
    // A file that cannot be parsed does not hide the faults found in the others.
    ASSERT_EQ(errors.size(), 3u) << load.errors.Report();
    EXPECT_EQ(errors[0], load.database.DisplayPath("config/no_names.json") + ": file not found");
    EXPECT_THAT(errors[1], HasSubstr("config/props.json: /propConfigs/23/modelTemplate: no model file "));
    EXPECT_THAT(errors[1], HasSubstr("models/props/piano.json"));
    EXPECT_THAT(errors[2], HasSubstr("config/sound.json:3:1: malformed JSON"));
}

using ConfigManagerTest = EngineFixture;

TEST_F(ConfigManagerTest, KeepsWhatItHadWhenALoadFails) {
    auto manager = Singleton<ConfigManager>::Instance();
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->IsLoaded());
    ConfigCopy copy;
    AssetDatabase database(copy.folder());
    AssetErrors errors;
    ASSERT_TRUE(manager->Load(database, errors)) << errors.Report();
    // Copied before the second load, so the later comparison is with the old value and not with
    // whatever the manager holds by then.
    const float hideSuccessRate = manager->gameCfg.botConfig.hideSuccessRate;

    copy.Set("config/game.json", "/botConfig/hideSuccessRate", "often");
    // A separate list, so that the count of one covers the second load alone.
    AssetErrors second;
    EXPECT_FALSE(manager->Load(database, second));
    EXPECT_EQ(second.Errors().size(), 1u);
    // Loaded means that a good configuration is in use, so the failure does not clear it.
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(manager->gameCfg.botConfig.hideSuccessRate, hideSuccessRate);
    EXPECT_EQ(manager->gameCfg.mapCfgGroup.mapConfigs.size(), 4u);
}

// A load that succeeded puts in use what the engine reads (the UI's theme and style) and keeps
// the records the templates take (characters, build settings); one that failed changes neither.
TEST_F(ConfigManagerTest, ASuccessfulLoadPutsTheUiLookInUseAndKeepsEveryRecord) {
    auto manager = Singleton<ConfigManager>::Instance();
    ASSERT_TRUE(manager);
    ConfigCopy copy;
    copy.Set("ui/theme.json", "/sizes/small", 44);
    copy.Set("ui/style.json", "/cornerRadius", 9);
    copy.Set("config/characters.json", "/botHider/speed", 2.5);
    copy.Set("config/build_settings.json", "/gameName", "Copy");
    // The same database serves both loads, so each load has to read the files from disk again to
    // see the edits made between them.
    AssetDatabase database(copy.folder());
    AssetErrors errors;
    ASSERT_TRUE(manager->Load(database, errors)) << errors.Report();
    EXPECT_EQ(UiTheme::Current().Size("small", 0.f), 44.f);
    EXPECT_EQ(UiStyle::Current().cornerRadius, 9.f);
    EXPECT_EQ(CharacterTuning::Loaded().botHider.speed, 2.5f);
    EXPECT_EQ(manager->buildSettings.gameName, "Copy");

    // This edit is valid in itself; the fault is in characters.json. The size staying at 44 and
    // not 50 shows that the theme is put in use only when the whole load succeeds.
    copy.Set("ui/theme.json", "/sizes/small", 50);
    copy.Set("config/characters.json", "/botHider/speed", "fast");
    AssetErrors second;
    EXPECT_FALSE(manager->Load(database, second));
    EXPECT_EQ(UiTheme::Current().Size("small", 0.f), 44.f);
    EXPECT_EQ(CharacterTuning::Loaded().botHider.speed, 2.5f);
}

TEST(ConfigLoaderTest, CurveLineRunsThroughTheTwoKeysOfLargestRank) {
    ExtraFeatureConfig extra;
    extra.rankToScoreCurve = {{1, 1000}, {50, 500}, {100, 100}};
    // The line and the tangents are worked out by this call, so it has to follow a change to the
    // keys. From (50, 500) to (100, 100) the slope is -400 / 50 = -8, and the line meets rank 0 at
    // 500 + 8 * 50 = 900.
    extra.UpdateCurveLine();
    EXPECT_FLOAT_EQ(extra.A(), -8.f);
    EXPECT_FLOAT_EQ(extra.B(), 900.f);
    // The line reaches score 0 at 900 / 8 = 112.5. An argument of 80 moves that by 80 / 8 = 10
    // ranks, to 122.5.
    EXPECT_FLOAT_EQ(extra.GetMaxRankAtZeroScore(0), 112.5f);
    EXPECT_FLOAT_EQ(extra.GetMaxRankAtZeroScore(80), 122.5f);
    // Tangents become the slopes of the neighbouring segments.
    EXPECT_FLOAT_EQ(extra.rankToScoreCurve[1].inTangent, -500.f / 49.f);
    // The middle key has a different slope on each side: -500 / 49 coming from rank 1, and -8
    // going on to rank 100.
    EXPECT_FLOAT_EQ(extra.rankToScoreCurve[1].outTangent, -8.f);
}

TEST(ConfigLoaderTest, LookupsAnswerTheFirstEntryOrTheFallback) {
    SkinConfigGroup skins;
    skins.skinConfigs = {{Skin::Skin2, "a", 100, false}, {Skin::Skin2, "b", 900, false}};
    ASSERT_TRUE(skins.GetSkinConfig(Skin::Skin2));
    // With two entries for one skin the earlier one wins, and a skin with no entry gives an empty
    // result, not a default.
    EXPECT_EQ(skins.GetSkinConfig(Skin::Skin2)->icon, "a");
    EXPECT_FALSE(skins.GetSkinConfig(Skin::Skin3));

    SoundConfig sound;
    sound.listSfx = {Sfx(TypeSound::Button, "click"), Sfx(TypeSound::Win, "fanfare")};
    EXPECT_EQ(sound.GetAudio(TypeSound::Win), "fanfare");
    // An effect with no entry falls back to the first clip in the list, so the list's first item
    // doubles as the default sound.
    EXPECT_EQ(sound.GetAudio(TypeSound::SmashDoor), "click");
    sound.listSfx.emplace_back(TypeSound::SmashDoor, "crash");
    EXPECT_EQ(sound.GetAudio(TypeSound::SmashDoor), "click");  // the cache stands until reset
    sound.ResetCache();
    EXPECT_EQ(sound.GetAudio(TypeSound::SmashDoor), "crash");
}

TEST(ConfigLoaderTest, ImageNamesAndMapFilesAreCheckedWhereTheyAreNamed) {
    ConfigCopy copy;
    copy.Set("config/maps.json", "/mapConfigs/1/mapRef", "maps/hose");
    copy.Set("config/skins.json", "/skinConfigs/2/icon", "../secret");
    fs::create_directories(copy.folder() / "textures");
    // Only the file's presence counts, so one byte will do for an image. Of the four map previews
    // this leaves three missing.
    std::ofstream(copy.folder() / "textures/map_tutorial.png") << "x";
    const LoadOf load(copy.folder());
    EXPECT_FALSE(load.ok);
    const std::string config = load.database.DisplayPath("config/");
    EXPECT_THAT(
        load.errors.Errors(),
        ::testing::UnorderedElementsAre(
            config + "maps.json: /mapConfigs/1/mapRef: no map file " +
                load.database.DisplayPath("maps/hose.json"),
            config + "skins.json: /skinConfigs/2/icon: image name \"../secret\" refused: it leaves the data "
                     "folder (\"..\")"));
    // Missing images are gathered into one warning for each file that names them, with a count and
    // the names. The list still has map_house although that map's mapRef now says maps/hose, so
    // the preview's name does not come from mapRef.
    const std::string previews = config +
                                 "maps.json: (root): 3 image(s) named here are not under textures/ "
                                 "(map_house, map_office, map_warehouse); the screens show nothing for them";
    EXPECT_THAT(load.errors.Warnings(), ::testing::Contains(previews));
}

}  // namespace
