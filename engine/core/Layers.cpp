/*
 * Keeps one process-wide table of layer names and translates between names, indexes and bit masks;
 * an empty string marks an unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>
#include <cassert>

namespace {
std::array<std::string, LayerMask::kCount>& Names() {
    static std::array<std::string, LayerMask::kCount> names = [] {
        std::array<std::string, LayerMask::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

// The lowest index wins when two layers share a name. The empty test keeps an empty name from
// matching an unnamed slot.
int LayerMask::NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && Names()[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[layer] : std::string();
}

// With the built-in names, Default and UI give 1 | 32 = 33.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= Bit(layer);
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    assert(layer >= 0 && layer < kCount && "layer index out of range");
    Names()[layer] = std::move(name);
}
