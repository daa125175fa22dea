/*
 * Gives the game's layer names their fixed slots in the engine's layer table and looks layers up
 * by name. Register can run again without effect, since slots that already carry the right name
 * are skipped.
 */
#include "game/match/GameLayers.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

void GameLayers::Register() {
    for (const Entry& entry : kLayers) {
        const std::string current = LayerMask::LayerToName(entry.layer);
        if (current == entry.name) continue;
        if (!current.empty())
            Log::Error("GameLayers: layer " + std::to_string(entry.layer) + " was named \"" + current +
                       "\"; it is the game's \"" + std::string(entry.name) +
                       "\" layer. Pick another slot for \"" + current + "\"");
        LayerMask::SetLayerName(entry.layer, std::string(entry.name));
    }
}

bool GameLayers::IsKnown(std::string_view name) {
    for (const Entry& entry : kLayers)
        if (entry.name == name) return true;
    return LayerMask::NameToLayer(name) >= 0;
}

int GameLayers::LayerOf(std::string_view name) {
    int layer = LayerMask::NameToLayer(name);
    // A negative number means the name is not in the table yet. For a name outside kLayers it
    // stays negative after Register, and callers have to handle that.
    if (layer < 0) {
        Register();
        layer = LayerMask::NameToLayer(name);
    }
    return layer;
}
