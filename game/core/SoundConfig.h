#pragma once
// The music and sound-effect catalogue read by the audio player. Clips are named; `clips` says
// how each is made, and the audio library turns a name into sound.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/ClipRecipe.h"
#include "game/core/Bgm.h"
#include "game/core/Enums.h"
#include "game/core/Sfx.h"

class JsonReader;
struct ConfigTarget;

class SoundConfig {
public:
    std::vector<Bgm> listBgm;
    std::vector<Sfx> listSfx;       // each TypeSound at most once
    float volumeBgm = 0.5f;         // base music volume, [0, 1]
    float volumeSfx = 1.0f;         // base effect volume, [0, 1]
    std::vector<ClipRecipe> clips;  // how the clips named above are made, one recipe per name

    // The clip of `type`, or the button click's when `type` has none; "" when neither exists.
    // The first call builds a lookup that later changes of listSfx do not see until ResetCache.
    std::string GetAudio(TypeSound type) const;
    void ResetCache();
    // The track asked for by name; absent when the catalogue has none.
    const Bgm* GetBgm(const std::string& name) const;
    // The recipe of a clip; absent when the catalogue has none.
    const ClipRecipe* GetClipRecipe(const std::string& clipName) const {
        for (const ClipRecipe& recipe : clips)
            if (recipe.name == clipName) return &recipe;
        return nullptr;
    }

    // Its file and its reader (registered with ConfigReaders), which fills ConfigTarget::sound.
    static constexpr std::string_view File = "config/sound.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    mutable std::optional<std::unordered_map<TypeSound, std::string>> _dictAudioClip;
};
