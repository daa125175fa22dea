/*
 * Fills the game's build settings from a parsed JSON document. A reader registers itself at
 * program start, and when it is called it stores the result of Read in the configuration's record.
 * Read starts from an object holding the defaults and passes each default as the fallback, so a
 * member left out keeps its value.
 */
#include "game/core/ZEGameSetting.h"

#include <string_view>
#include <utility>

#include "engine/assets/JsonReader.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"

namespace {
// Nothing reads this constant; it exists so that its initialiser does the registration during
// static initialisation.
const bool kRegistered = ConfigReaders::Add({ZEGameSetting::File, &ZEGameSetting::ReadRecord});
}  // namespace

void ZEGameSetting::ReadRecord(JsonReader& root, ConfigTarget& target) {
    target.game.Record<ZEGameSetting>() = Read(root);
}

ZEGameSetting ZEGameSetting::Read(JsonReader& r) {
    ZEGameSetting s;
    // A root that is not an object gives one error and a record made wholly of defaults.
    if (!r.Json().is_object()) {
        r.AddError("expected an object, got " + JsonReader::Describe(r.Json()));
        return s;
    }
    r.WarnUnknownMembers({"gameName", "packageName", "gameVersion", "bundleVersion", "buildVersion",
                          "appstoreId", "androidAppKey", "adAppAndroidId", "aoaListIds",
                          "analyticsEventPrefix", "aoaOrientation"});
    s.gameName = r.StringOr("gameName", s.gameName);
    s.packageName = r.StringOr("packageName", s.packageName);
    s.gameVersion = r.StringOr("gameVersion", s.gameVersion);
    s.bundleVersion = r.IntOr("bundleVersion", s.bundleVersion);
    s.buildVersion = r.IntOr("buildVersion", s.buildVersion);
    s.appstoreId = r.StringOr("appstoreId", s.appstoreId);
    s.androidAppKey = r.StringOr("androidAppKey", s.androidAppKey);
    s.adAppAndroidId = r.StringOr("adAppAndroidId", s.adAppAndroidId);
    s.aoaListIds =
        r.OptionalList<std::string>("aoaListIds", [](JsonReader& item) { return item.AsString(); });
    s.analyticsEventPrefix = r.StringOr("analyticsEventPrefix", s.analyticsEventPrefix);
    // Counted just before the read, so errors from earlier members do not matter: 2 before and 3
    // after means this member failed, and the default Portrait stays.
    const size_t errorsBefore = r.Errors().Errors().size();
    const std::string orientation = r.StringOr("aoaOrientation", "Portrait");
    // A member of the wrong kind is already reported.
    if (r.Errors().Errors().size() != errorsBefore) return s;
    constexpr std::pair<std::string_view, ScreenOrientation> kOrientations[] = {
        {"Portrait", ScreenOrientation::Portrait},
        {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
        {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
        {"LandscapeRight", ScreenOrientation::LandscapeRight},
    };
    // The match is exact, so "portrait" in lower case fits no row and ends in the error below,
    // again with Portrait kept.
    for (const auto& [name, value] : kOrientations) {
        if (orientation == name) {
            s.aoaOrientation = value;
            return s;
        }
    }
    r.AddError("aoaOrientation",
               "expected Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight, got " +
                   JsonReader::Describe(r.Member("aoaOrientation").Json()));
    return s;
}
