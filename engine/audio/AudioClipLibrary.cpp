/*
 * Maps names to clips that are either supplied ready-made or rendered from a recipe on demand.
 * Each library keeps its own entries, while rendered clips also go into a process-wide cache, so
 * an entry without a clip may be filled by a render another library paid for.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

AudioClipPtr AudioClipLibrary::Rendered(const ClipRecipe& recipe) {
    static std::unordered_map<std::string, std::vector<std::pair<ClipRecipe, AudioClipPtr>>> made;
    auto& sameName = made[recipe.name];
    // The name finds the bucket and full equality picks the clip, because two libraries may give
    // one name different recipes.
    for (const auto& [madeFrom, clip] : sameName)
        if (madeFrom == recipe) return clip;
    AudioClipPtr clip = ClipSynth::Render(recipe);
    sameName.emplace_back(recipe, clip);
    return clip;
}

void AudioClipLibrary::AddRecipe(const ClipRecipe& recipe) {
    Entry& entry = _entries[recipe.name];
    if (entry.hasRecipe && entry.recipe == recipe) return;
    entry.hasRecipe = true;
    entry.recipe = recipe;
    // Without this reset Get() would go on returning the clip of the replaced recipe.
    entry.clip.reset();
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
    if (!clip) return;
    Entry& entry = _entries[clip->name()];
    // Clearing this lets a later AddRecipe() take the name back, even with the recipe it had
    // before.
    entry.hasRecipe = false;
    entry.recipe = {};
    entry.clip = std::move(clip);
}

bool AudioClipLibrary::Has(const std::string& name) const { return _entries.contains(name); }

AudioClipPtr AudioClipLibrary::Get(const std::string& name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) {
        if (!_warned[name])
            Log::Warning("AudioClipLibrary: no clip or recipe named \"" + name +
                         "\"; it plays nothing (add a recipe to the sound catalogue's clips)");
        _warned[name] = true;
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.clip && entry.hasRecipe) entry.clip = Rendered(entry.recipe);
    return entry.clip;
}

void AudioClipLibrary::RenderAll() {
    for (auto& [name, entry] : _entries)
        if (!entry.clip && entry.hasRecipe) entry.clip = Rendered(entry.recipe);
}
