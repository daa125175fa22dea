#pragma once
// The clips the game can play, by name: made on first use from a registered recipe (ClipSynth),
// or added ready-made. Game thread only; the clips it hands out are shared and immutable.
// Rendering is deterministic, so a rendered clip is kept for the whole process and handed to any
// library asking for an equal recipe: a run of many engines (tests, soak runs) renders the 24 s
// music once, not once per engine (~1 s each in a sanitiser build).
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

class AudioClipLibrary {
public:
    // Registers how to make the clip recipe.name. An equal recipe changes nothing; a different
    // one replaces it and the clip is made afresh on its next use (sources playing the old clip
    // keep it until they stop).
    void AddRecipe(const ClipRecipe& recipe);
    // A ready clip under its own name, replacing anything of that name.
    void Add(AudioClipPtr clip);

    bool Has(const std::string& name) const;
    // The clip, rendered now if it was not yet; null (with one warning per name) when there is
    // neither a clip nor a recipe of that name.
    AudioClipPtr Get(const std::string& name);
    // Renders every recipe not yet rendered, so no first play waits for one (start-up).
    void RenderAll();
    int Count() const { return static_cast<int>(_entries.size()); }

private:
    static AudioClipPtr Rendered(const ClipRecipe& recipe);

    struct Entry {
        bool hasRecipe = false;
        ClipRecipe recipe;
        AudioClipPtr clip;
    };
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, bool> _warned;
};
