// Every configuration reader on one document at a time (each reads it as its own file's root),
// plus the characters' tuning, the build settings, the UI's theme and style, and the victory
// screen's multiplier bar.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"
#include "engine/render/UiTheme.h"
#include "engine/ui/UiStyle.h"
#include "fuzz/FuzzSupport.h"
#include "game/characters/CharacterTuning.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"
#include "game/core/SoundConfig.h"
#include "game/core/ZEGameSetting.h"
#include "game/ui/MultiplierBarConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const AssetDatabase database(fuzz::DataFolder());
    AssetErrors errors;
    AssetHandle document = fuzz::ParseDocument(data, size, "config/fuzz.json", errors);
    if (!document) return 0;
    for (const ConfigReaders::File& file : ConfigReaders::Files()) {
        GameConfig game;
        SoundConfig sound;
        ConfigTarget target{database, game, sound};
        JsonReader root(document, errors);
        if (root.Json().is_object()) file.read(root, target);
    }
    JsonReader characters(document, errors);
    CharacterTuning::Read(characters);
    JsonReader settings(document, errors);
    ZEGameSetting::Read(settings);
    JsonReader theme(document, errors);
    UiTheme::Read(theme);
    JsonReader style(document, errors);
    UiStyle::Read(style);
    JsonReader bar(document, errors);
    const MultiplierBarConfig read = MultiplierBarConfig::Read(bar);
    for (float t = 0.f; t <= 1.f; t += 0.25f) (void)read.ZoneAt(t);
    return 0;
}
