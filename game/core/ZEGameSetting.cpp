#include "game/core/ZEGameSetting.h"

#include "engine/assets/JsonReader.h"

ZEGameSetting ZEGameSetting::Load(const AssetDatabase& database, AssetErrors& errors) {
    ZEGameSetting s;
    AssetHandle handle = database.ReadJson(File, errors);
    if (!handle) return s;
    JsonReader r(handle, errors);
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
    const std::string orientation = r.StringOr("aoaOrientation", "Portrait");
    if (orientation == "Portrait")
        s.aoaOrientation = ScreenOrientation::Portrait;
    else if (orientation == "PortraitUpsideDown")
        s.aoaOrientation = ScreenOrientation::PortraitUpsideDown;
    else if (orientation == "LandscapeLeft")
        s.aoaOrientation = ScreenOrientation::LandscapeLeft;
    else if (orientation == "LandscapeRight")
        s.aoaOrientation = ScreenOrientation::LandscapeRight;
    else
        r.AddError("aoaOrientation",
                   "expected Portrait, PortraitUpsideDown, LandscapeLeft or LandscapeRight");
    return s;
}
