/*
 * Reads the match-wide rates, bot tuning and prop highlight into the shared configuration. Read is
 * registered with ConfigReaders during static initialisation and leaves the catalogues and reward
 * features alone.
 */
#include "game/core/GameConfig.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/ValueRange.h"
#include "game/core/ConfigReaders.h"

namespace {
const bool kRegistered = ConfigReaders::Add({GameConfig::File, &GameConfig::Read});
}  // namespace

void GameConfig::Read(JsonReader& root, ConfigTarget& target) {
    GameConfig& game = target.game;
    root.WarnUnknownMembers({"maxOfflineRemindMinute", "hunterIgnoreSusRate", "cantHidePropRate", "botConfig",
                             "propHighlightProfile"});
    // Each rate passes its current value as the fallback, so a missing member keeps the default
    // from the class, here 720.
    game.maxOfflineRemindMinute =
        root.IntOr("maxOfflineRemindMinute", game.maxOfflineRemindMinute, ValueRange::AtLeast(0));
    game.hunterIgnoreSusRate =
        root.FloatOr("hunterIgnoreSusRate", game.hunterIgnoreSusRate, ValueRange::Unit());
    game.cantHidePropRate = root.FloatOr("cantHidePropRate", game.cantHidePropRate, ValueRange::Unit());
    // Unlike the rates above, the members of the two nested objects are read without a fallback
    // value.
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
