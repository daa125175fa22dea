/*
 * Reads the music, effect and clip recipe lists from JSON, cross-checks them, and answers lookups
 * by effect type or track name. Read is handed to ConfigReaders by a static initialiser and
 * appends to the lists of the target's SoundConfig. Problems found on the way are reported through
 * the JsonReader as errors or warnings. GetAudio does not search listSfx directly but goes through
 * a map built on first use, which ResetCache drops.
 */
#include "game/core/SoundConfig.h"

#include <set>

#include "engine/assets/JsonReader.h"

#include "engine/assets/ValueRange.h"

#include "engine/audio/ClipRecipeReader.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

#include "game/core/GameEnumNames.h"

#include "engine/core/Log.h"

std::string SoundConfig::GetAudio(TypeSound type) const {
    // The cache is mutable so that this const method can fill it. An empty optional means not
    // built yet, so a catalogue without effects is still built only once.
    if (!_dictAudioClip) {
        _dictAudioClip.emplace();
        _dictAudioClip->reserve(listSfx.size());
        for (const Sfx& sfx : listSfx) {
            // The loader refuses a catalogue with a repeated effect; one built in code keeps its first.
            if (!_dictAudioClip->emplace(sfx.typeSound, sfx.Audioclip()).second)
                Log::Error("SoundConfig: TypeSound " + std::string(ToString(sfx.typeSound)) +
                           " is listed twice; the first clip is used");
        }
    }
    // Two steps: the effect's own clip, then Button's. With only Button listed, every type gets
    // the Button clip, None included.
    if (auto it = _dictAudioClip->find(type); it != _dictAudioClip->end()) return it->second;
    if (auto it = _dictAudioClip->find(TypeSound::Button); it != _dictAudioClip->end()) return it->second;
    return {};
}

void SoundConfig::ResetCache() { _dictAudioClip.reset(); }

// The first match in list order wins. The result points into listBgm, so adding or removing tracks
// can invalidate it.
const Bgm* SoundConfig::GetBgm(const std::string& name) const {
    for (const Bgm& bgm : listBgm)
        if (bgm.name == name) return &bgm;
    return nullptr;
}

// ---- Reading config/sound.json ----------------------------------------------------------

namespace {
const EnumNames<TypeSound> kTypeSoundNames = GameEnumNames<TypeSound>("TypeSound");
const bool kRegistered = ConfigReaders::Add({SoundConfig::File, &SoundConfig::Read});
}  // namespace

void SoundConfig::Read(JsonReader& root, ConfigTarget& target) {
    SoundConfig& sound = target.sound;
    root.WarnUnknownMembers({"listBgm", "listSfx", "volumeBgm", "volumeSfx", "clips"});
    // The current value is passed as the fallback, so the member initialisers 0.5 and 1 are the
    // defaults on a fresh object.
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
    // Holds only types that were read successfully; the duplicate and completeness checks below
    // both rely on it.
    std::set<TypeSound> listed;
    root.Objects("listSfx", [&](JsonReader& item) {
        item.WarnUnknownMembers({"typeSound", "audioClip"});
        const std::optional<TypeSound> read = ConfigFields::Enum(item, "typeSound", kTypeSoundNames);
        const TypeSound type = read.value_or(TypeSound::None);
        std::string clip = item.String("audioClip", TextRule::NonEmpty);
        if (read) {
            if (type == TypeSound::None)
                item.Member("typeSound").AddWarning("None plays nothing; its clip is never used");
            if (!listed.insert(type).second)
                item.AddError("typeSound", "a second clip for " + std::string(ToString(type)) +
                                               " (each effect is listed once)");
        }
        // An entry with an unreadable type is still kept, under None, so its clip takes part in
        // the recipe check at the end.
        sound.listSfx.emplace_back(type, std::move(clip));
    });
    if (ConfigFields::HasArray(root, "listSfx")) {
        // Button is every missing effect's fallback.
        if (!listed.contains(TypeSound::Button))
            root.AddError("listSfx", "no clip for Button, the fallback of every effect without one");
        // Button is skipped because its absence is already an error above, and None because it
        // needs no clip.
        for (const auto& [type, name] : Members<TypeSound>())
            if (type != TypeSound::None && type != TypeSound::Button && !listed.contains(type))
                root.AddWarning("no clip for " + std::string(name) + "; it plays the Button clip");
    }
    if (ConfigFields::HasArray(root, "listBgm") && !sound.GetBgm("Background"))
        root.AddWarning("no track \"Background\": the game asks for it once the first level has loaded");
    // Clip recipes, keyed by clip name (members come in key order, so the list is sorted).
    root.OptionalMembers("clips", [&](const std::string& name, JsonReader& recipe) {
        sound.clips.push_back(ClipRecipeReader::Read(name, recipe));
    });
    // A clip without a recipe plays nothing: say which, once each.
    std::set<std::string> unmade;
    // Runs after the clips are read, since GetClipRecipe searches them. The set merges repeats: a
    // clip used by one track and two effects gives one warning.
    for (const Bgm& bgm : sound.listBgm)
        if (!bgm.track.empty() && !sound.GetClipRecipe(bgm.track)) unmade.insert(bgm.track);
    for (const Sfx& sfx : sound.listSfx)
        if (!sfx.Audioclip().empty() && !sound.GetClipRecipe(sfx.Audioclip())) unmade.insert(sfx.Audioclip());
    for (const std::string& clip : unmade)
        root.AddWarning("clip " + ConfigFields::Quoted(clip) +
                        " has no recipe in \"clips\"; it plays nothing");
}
